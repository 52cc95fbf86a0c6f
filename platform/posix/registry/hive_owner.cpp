// SPDX-License-Identifier: MIT
#include "hive_owner.h"

#include <pwd.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <vector>

#include "registry_failure.h"
#include "sqlite_db.h"

namespace hivestore {

bool TrustedOwner(uid_t owner, uid_t folderOwner, uid_t hiveOwner) {
  return owner == geteuid() || owner == folderOwner || owner == hiveOwner;
}

std::string OwnerName(uid_t uid) {
  std::vector<char> buffer(4096);
  passwd entry, *found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return found->pw_name;
  return "user " + std::to_string(uid);
}

void RequireTrusted(const std::string &file, uid_t owner, uid_t folderOwner, uid_t hiveOwner) {
  if (TrustedOwner(owner, folderOwner, hiveOwner)) return;
  NoteFailure(file + " belongs to " + OwnerName(owner) + ", not to " + OwnerName(geteuid()) +
              ", the folder's owner or the hive's");
  Fail(ERROR_ACCESS_DENIED);
}

// setfsuid and setfsgid act on the calling thread only; the group goes first, as root may still
// change it then.
MadeAs::MadeAs(uid_t uid, gid_t gid) : acting_(geteuid() == 0 && uid != 0) {
  if (!acting_) return;
  setfsgid(gid);
  setfsuid(uid);
}

MadeAs::~MadeAs() {
  if (!acting_) return;
  setfsuid(0);
  setfsgid(getegid());
}

}  // namespace hivestore
