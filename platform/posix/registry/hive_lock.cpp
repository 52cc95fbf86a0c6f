// SPDX-License-Identifier: MIT
#include "hive_lock.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "hive_access.h"
#include "hive_folder.h"
#include "hive_owner.h"
#include "registry_failure.h"
#include "scoped_fd.h"
#include "sqlite_db.h"
#include "system_call.h"

namespace hivestore {

namespace {

// As the kernel's limit on links followed in one path.
constexpr int kMaxLinks = 40;
// Only the hive's owner and root write it, so only they open its lock.
constexpr mode_t kLockMode = 0600;

[[noreturn]] void Refuse(const std::string &text) {
  NoteFailure(text);
  Fail(ERROR_ACCESS_DENIED);
}

struct stat StatusOf(int fd, const std::string &path) {
  struct stat st;
  if (Sys([&] { return fstat(fd, &st); }) != 0) FailCall("fstat", path, errno);
  return st;
}

// Opens the lock file, making it when missing.
ScopedFd OpenLock(const HiveLock &hive, const std::string &name, uid_t folderOwner) {
  const std::string path = hive.Folder() + "/" + name;
  for (;;) {
    ScopedFd fd(Sys([&] {
      return openat(hive.FolderFd(), name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }));
    if (fd) {
      struct stat st = StatusOf(fd.Get(), path);
      if (!S_ISREG(st.st_mode) || st.st_nlink != 1)
        Refuse(path + " is not a regular file with one link");
      RequireTrusted(path, st.st_uid, folderOwner, hive.Owner());
      return fd;
    }
    if (errno != ENOENT) FailCall("open", path, errno);
    {
      // In a folder of the hive's owner, root makes the lock as that owner: it is theirs from
      // the moment it appears, even if root is killed now.
      MadeAs made(folderOwner == hive.Owner() ? hive.Owner() : 0, hive.Group());
      fd.Reset(Sys([&] {
        return openat(hive.FolderFd(), name.c_str(),
                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockMode);
      }));
    }
    if (!fd && errno == EEXIST) continue;  // another writer made it first
    if (!fd) FailCall("create", path, errno);
    // Until it has its owner and mode, no other writer may use it: a lock file that could not be
    // given them goes again.
    auto failed = [&](const char *call) {
      int err = errno;
      unlinkat(hive.FolderFd(), name.c_str(), 0);
      FailCall(call, path, err);
    };
    struct stat st = StatusOf(fd.Get(), path);
    // A file system that has no owners (vfat) already gives the one asked, and cannot change it.
    if ((st.st_uid != hive.Owner() || st.st_gid != hive.Group()) &&
        Sys([&] { return fchown(fd.Get(), hive.Owner(), hive.Group()); }) != 0)
      failed("fchown");
    if ((st.st_mode & 07777) != kLockMode && Sys([&] { return fchmod(fd.Get(), kLockMode); }) != 0)
      failed("fchmod");
    return fd;
  }
}

void Wait(int fd, const std::string &path, Deadline deadline) {
  for (auto pause = std::chrono::microseconds(100);;
       pause = std::min(pause * 2, decltype(pause)(20000))) {
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (Sys([&] { return fcntl(fd, F_OFD_SETLK, &lock); }) == 0) return;
    if (errno != EAGAIN && errno != EACCES) FailCall("lock", path, errno);
    if (std::chrono::steady_clock::now() >= deadline) {
      NoteFailure(path + " is held by another writer");
      Fail(ERROR_BUSY);
    }
    std::this_thread::sleep_for(pause);
  }
}

uid_t FolderOwnerOf(const std::string &path) {
  struct stat st;
  const std::string dir = ParentOf(path);
  if (Sys([&] { return stat(dir.c_str(), &st); }) != 0) FailCall("stat", dir, errno);
  return st.st_uid;
}

}  // namespace

Deadline WaitDeadline() { return std::chrono::steady_clock::now() + std::chrono::seconds(5); }

std::string HiveTarget(const std::string &file) {
  std::string target = file;
  struct Link {
    std::string path;
    uid_t owner;
  };
  std::vector<Link> foreign;  // the links on the way that are not the writer's
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st;
    if (Sys([&] { return lstat(target.c_str(), &st); }) != 0) {
      if (errno != ENOENT) FailCall("stat", target, errno);
      if (target == file) return target;
      NoteFailure(file + " is a link to " + target + ", which does not exist");
      Fail(ERROR_PATH_NOT_FOUND);
    }
    if (!S_ISLNK(st.st_mode)) {
      for (const Link &link : foreign)
        if (link.owner != st.st_uid)
          Refuse(link.path + " is a link of " + OwnerName(link.owner) + " to " + target +
                 ", which belongs to " + OwnerName(st.st_uid));
      return target;
    }
    // A link itself: the writer's or its folder owner's.
    const uid_t folderOwner = FolderOwnerOf(target);
    RequireTrusted(target, st.st_uid, folderOwner, folderOwner);
    char buffer[PATH_MAX];
    ssize_t n = Sys([&] { return readlink(target.c_str(), buffer, sizeof buffer); });
    if (n < 0) FailCall("readlink", target, errno);
    std::string next(buffer, static_cast<size_t>(n));
    next = next[0] == '/' ? next : ParentOf(target) + "/" + next;
    if (st.st_uid != geteuid()) foreign.push_back({target, st.st_uid});
    target = std::move(next);
  }
  FailCall("readlink", file, ELOOP);
}

HiveLock::HiveLock(const HivePlace &place, bool create, Deadline deadline) {
  std::string target = HiveTarget(place.file);
  folder_ = ParentOf(target);
  name_ = target.substr(target.find_last_of('/') + 1);
  folderFd_ = OpenFolder(folder_, place.dirMode, create);
  const struct stat folder = StatusOf(folderFd_.Get(), folder_);
  struct stat st;
  if (Sys([&] { return fstatat(folderFd_.Get(), name_.c_str(), &st, AT_SYMLINK_NOFOLLOW); }) == 0) {
    // The hive itself: the writer's or the folder owner's.
    RequireTrusted(target, st.st_uid, folder.st_uid, folder.st_uid);
    if (geteuid() != 0 && st.st_uid != geteuid())
      Refuse(target + " belongs to " + OwnerName(st.st_uid) + ": only " + OwnerName(st.st_uid) +
             " or root may change it (an administrator lets others do so through sudo)");
    owner_ = st.st_uid;
    group_ = st.st_gid;
    mode_ = st.st_mode & 07777;
  } else if (errno == ENOENT) {
    bool root = geteuid() == 0;
    owner_ = root ? folder.st_uid : geteuid();
    group_ = root ? folder.st_gid : getegid();
    mode_ = place.fileMode;
  } else {
    FailCall("stat", target, errno);
  }
  lock_ = OpenLock(*this, name_ + ".lock", folder.st_uid);
  Wait(lock_.Get(), target + ".lock", deadline);
}

}  // namespace hivestore
