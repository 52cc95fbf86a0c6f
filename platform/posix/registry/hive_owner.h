// SPDX-License-Identifier: MIT
// Whose files a writer may trust, and root acting as another owner while it makes their files.
#pragma once

#include <sys/types.h>

#include <string>

namespace hivestore {

// A hive, lock or link is trusted only when it belongs to the writer, the folder's owner or the
// hive's owner: a file anyone else planted beside the hive is never followed or adopted.
bool TrustedOwner(uid_t owner, uid_t folderOwner, uid_t hiveOwner);

// The user's name, or their number when the system knows no name for it.
std::string OwnerName(uid_t uid);

// Throws ERROR_ACCESS_DENIED, naming the file and its owner, unless TrustedOwner.
void RequireTrusted(const std::string &file, uid_t owner, uid_t folderOwner, uid_t hiveOwner);

// While it lives, the files this thread makes are made as uid:gid (the file system's ids, with
// the access checks of that user), so that what root makes for a user is the user's from the
// moment it appears; for a writer that is not root, or for uid 0, it changes nothing.
class MadeAs {
 public:
  MadeAs(uid_t uid, gid_t gid);
  ~MadeAs();
  MadeAs(const MadeAs &) = delete;
  MadeAs &operator=(const MadeAs &) = delete;

 private:
  bool acting_;
};

}  // namespace hivestore
