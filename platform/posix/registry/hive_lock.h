// SPDX-License-Identifier: MIT
// The writers' lock of a hive. A writer first finds the file that it will replace (through a
// hive that is a link, the link's target, in the target's own folder), then waits for the lock.
#pragma once

#include <sys/stat.h>

#include <string>

#include "hive_place.h"
#include "scoped_fd.h"

namespace hivestore {

// The file a hive's name leads to: the name itself, or, through links, their last target. A link
// to a missing file throws ERROR_PATH_NOT_FOUND: nothing is created through a link.
std::string HiveTarget(const std::string &file);

class HiveLock {
 public:
  // Locks <target>.lock, a file of the hive's owner that only those who may write the hive may
  // open (so no one else can hold it); made when missing by the hive's owner or root, refused
  // unless it is a regular file with one link owned by the hive's owner or root. Waits up to 5 s,
  // then ERROR_BUSY. With create, the folders of a missing hive are made.
  HiveLock(const HivePlace &place, bool create);

  const std::string &Folder() const { return folder_; }
  const std::string &Name() const { return name_; }  // the target's name in its folder
  int FolderFd() const { return folderFd_.Get(); }
  // Who the hive belongs to, and its mode: those of the file, or for a missing hive those it
  // will get (root's new hive belongs to the folder's owner).
  uid_t Owner() const { return owner_; }
  gid_t Group() const { return group_; }
  mode_t Mode() const { return mode_; }

 private:
  std::string folder_, name_;
  ScopedFd folderFd_;
  uid_t owner_;
  gid_t group_;
  mode_t mode_;
  ScopedFd lock_;
};

}  // namespace hivestore
