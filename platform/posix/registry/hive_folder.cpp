// SPDX-License-Identifier: MIT
#include "hive_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "registry_failure.h"
#include "scoped_fd.h"
#include "system_call.h"

namespace hivestore {

namespace {

// An O_PATH descriptor can be walked through without read permission on the folder, but fsync,
// fchown and fchmod refuse it; those calls need a kRead one.
constexpr int kWalk = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr int kRead = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

ScopedFd OpenAt(int at, const std::string &name, int flags, const std::string &subject) {
  ScopedFd fd(Sys([&] { return openat(at, name.c_str(), flags); }));
  if (!fd) FailCall("open", subject, errno);
  return fd;
}

// The root is special so that "/" and "etc" give "/etc", not "//etc".
std::string Join(const std::string &dir, const std::string &name) {
  return (dir == "/" ? "" : dir) + "/" + name;
}

// Makes one folder in parent (whose path is parentPath), owned as root would have it, and syncs
// the parent; one made meanwhile by another writer is left as it is.
void MakeFolder(int parent, const std::string &parentPath, const std::string &name, mode_t mode) {
  const std::string path = Join(parentPath, name);
  struct stat above;
  if (Sys([&] { return fstat(parent, &above); }) != 0) FailCall("fstat", parentPath, errno);
  if (Sys([&] { return mkdirat(parent, name.c_str(), mode); }) != 0) {
    if (errno == EEXIST) return;
    FailCall("mkdir", path, errno);
  }
  // Owner and mode are set through this descriptor, not the name, and O_NOFOLLOW makes the open
  // fail if a link now has the name.
  ScopedFd made = OpenAt(parent, name, kRead | O_NOFOLLOW, path);
  if (geteuid() == 0 && Sys([&] { return fchown(made.Get(), above.st_uid, above.st_gid); }) != 0)
    FailCall("fchown", path, errno);
  // The umask may have cut the mode given to mkdirat: 0755 under 077 makes 0700, and this restores
  // 0755.
  if (Sys([&] { return fchmod(made.Get(), mode); }) != 0) FailCall("fchmod", path, errno);
  // The parent comes from the walk as an O_PATH descriptor, so it is reopened through "." to be
  // synced.
  SyncFd(OpenAt(parent, ".", kRead, parentPath).Get(), parentPath);
}

}  // namespace

void SyncFd(int fd, const std::string &subject) {
  if (Sys([&] { return fsync(fd); }) != 0) FailCall("fsync", subject, errno);
}

// The walk starts at "/" and skips the first character of dir, so a folder to be made needs an
// absolute path.
ScopedFd OpenFolder(const std::string &dir, mode_t mode, bool create) {
  ScopedFd folder(Sys([&] { return open(dir.c_str(), kRead); }));
  if (folder || errno != ENOENT || !create) {
    if (!folder) FailCall("open", dir, errno);
    return folder;
  }
  // From the top down, each folder opened relative to the one above it.
  ScopedFd at = OpenAt(AT_FDCWD, "/", kWalk, "/");
  std::string path = "/";
  // Repeated and trailing slashes give empty names, which are skipped: "/a//b/" walks through a,
  // then b.
  for (size_t start = 1; start < dir.size();) {
    size_t end = dir.find('/', start);
    if (end == std::string::npos) end = dir.size();
    std::string name = dir.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    std::string child = Join(path, name);
    ScopedFd next(Sys([&] { return openat(at.Get(), name.c_str(), kWalk); }));
    if (!next && errno == ENOENT) {
      MakeFolder(at.Get(), path, name, mode);
      // Opened again whether MakeFolder made the folder or found another writer's there.
      next = OpenAt(at.Get(), name, kWalk, child);
    } else if (!next) {
      FailCall("open", child, errno);
    }
    at = std::move(next);
    path = std::move(child);
  }
  // The walk ends on an O_PATH descriptor; the one returned is readable, so SyncFd can take it.
  return OpenAt(at.Get(), ".", kRead, dir);
}

}  // namespace hivestore
