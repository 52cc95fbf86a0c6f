// SPDX-License-Identifier: MIT
// The writers' lock of a hive. A writer first finds the file that it will replace (through a
// hive that is a link, the link's target, in the target's own folder), then waits for the lock.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <string>

#include "hive_place.h"
#include "scoped_fd.h"

namespace hivestore {

// When a writer stops waiting for a busy hive.
using Deadline = std::chrono::steady_clock::time_point;
// The one wait of a change (or of a whole batch) from now: 5 s.
Deadline WaitDeadline();

// The file a hive's name leads to: the name itself, or, through links, their last target. A link
// to a missing file throws ERROR_PATH_NOT_FOUND: nothing is created through a link. A link that
// belongs to neither this user nor its folder's owner, or that leads into a file its owner does
// not own, is refused (ERROR_ACCESS_DENIED, naming both owners).
std::string HiveTarget(const std::string &file);

class HiveLock {
 public:
  // Refuses a hive that belongs to neither this user nor its folder's owner, and, for a writer
  // other than root, a hive that is not the writer's own: only its owner (or root) may replace
  // it, as only they can give the new file its owner. Then locks <target>.lock with an
  // open-file-description write lock, on the file opened read-write, so that only those who may
  // write it can hold it whatever its mode. The lock file is made when missing, as the hive's
  // owner in a folder of theirs, 0600; one that is not a regular file with one link of the
  // writer, the folder's owner or the hive's owner is refused. Waits until the deadline, then
  // ERROR_BUSY naming the lock file. With create, the folders of a missing hive are made.
  HiveLock(const HivePlace &place, bool create, Deadline deadline);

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
