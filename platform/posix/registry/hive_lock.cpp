// SPDX-License-Identifier: MIT
#include "hive_lock.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "hive_access.h"
#include "hive_folder.h"
#include "registry_failure.h"
#include "scoped_fd.h"
#include "sqlite_db.h"
#include "system_call.h"

namespace hivestore {

namespace {

// A busy hive makes a writer wait this long before the call fails with ERROR_BUSY.
constexpr auto kBusyTimeout = std::chrono::seconds(5);
// As the kernel's limit on links followed in one path.
constexpr int kMaxLinks = 40;

// Read and write for each class of users that the hive gives write.
mode_t LockMode(mode_t hive) {
  return ((hive & S_IWUSR) ? 0600 : 0) | ((hive & S_IWGRP) ? 0060 : 0) |
         ((hive & S_IWOTH) ? 0006 : 0);
}

[[noreturn]] void Refuse(const std::string &text) {
  NoteFailure(text);
  Fail(ERROR_ACCESS_DENIED);
}

// Opens the lock file, making it when missing.
ScopedFd OpenLock(const HiveLock &hive, const std::string &name) {
  const std::string path = hive.Folder() + "/" + name;
  for (;;) {
    ScopedFd fd(Sys([&] {
      return openat(hive.FolderFd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }));
    if (fd) {
      struct stat st;
      if (Sys([&] { return fstat(fd.Get(), &st); }) != 0) FailCall("fstat", path, errno);
      if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || (st.st_uid != hive.Owner() && st.st_uid != 0))
        Refuse(path + " is not a regular file of the hive's owner with one link");
      return fd;
    }
    if (errno != ENOENT) FailCall("open", path, errno);
    if (geteuid() != 0 && geteuid() != hive.Owner())
      Refuse(path + " is missing, and only the hive's owner may make it");
    fd.Reset(Sys([&] {
      return openat(hive.FolderFd(), name.c_str(),
                    O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }));
    if (!fd && errno == EEXIST) continue;  // another writer made it first
    if (!fd) FailCall("create", path, errno);
    // Until it has its owner and mode, no other writer may use it: a lock file that could not be
    // given them goes again.
    auto failed = [&](const char *call) {
      int err = errno;
      unlinkat(hive.FolderFd(), name.c_str(), 0);
      FailCall(call, path, err);
    };
    if (geteuid() == 0 && Sys([&] { return fchown(fd.Get(), hive.Owner(), hive.Group()); }) != 0)
      failed("fchown");
    if (Sys([&] { return fchmod(fd.Get(), LockMode(hive.Mode())); }) != 0) failed("fchmod");
    return fd;
  }
}

void Wait(int fd, const std::string &path) {
  auto deadline = std::chrono::steady_clock::now() + kBusyTimeout;
  for (auto pause = std::chrono::microseconds(100);;
       pause = std::min(pause * 2, decltype(pause)(20000))) {
    if (Sys([&] { return flock(fd, LOCK_EX | LOCK_NB); }) == 0) return;
    if (errno != EWOULDBLOCK) FailCall("flock", path, errno);
    if (std::chrono::steady_clock::now() >= deadline) Fail(ERROR_BUSY);
    std::this_thread::sleep_for(pause);
  }
}

}  // namespace

std::string HiveTarget(const std::string &file) {
  std::string target = file;
  for (int links = 0; links <= kMaxLinks; ++links) {
    char buffer[PATH_MAX];
    ssize_t n = Sys([&] { return readlink(target.c_str(), buffer, sizeof buffer); });
    if (n < 0 && errno == EINVAL) return target;  // not a link
    if (n < 0 && errno == ENOENT) {
      if (target == file) return target;
      NoteFailure(file + " is a link to " + target + ", which does not exist");
      Fail(ERROR_PATH_NOT_FOUND);
    }
    if (n < 0) FailCall("readlink", target, errno);
    std::string next(buffer, static_cast<size_t>(n));
    target = next[0] == '/' ? next : ParentOf(target) + "/" + next;
  }
  FailCall("readlink", file, ELOOP);
}

HiveLock::HiveLock(const HivePlace &place, bool create) {
  std::string target = HiveTarget(place.file);
  folder_ = ParentOf(target);
  name_ = target.substr(target.find_last_of('/') + 1);
  folderFd_ = OpenFolder(folder_, place.dirMode, create);
  struct stat st;
  if (Sys([&] { return fstatat(folderFd_.Get(), name_.c_str(), &st, AT_SYMLINK_NOFOLLOW); }) == 0) {
    owner_ = st.st_uid;
    group_ = st.st_gid;
    mode_ = st.st_mode & 07777;
  } else if (errno == ENOENT) {
    if (Sys([&] { return fstat(folderFd_.Get(), &st); }) != 0) FailCall("fstat", folder_, errno);
    bool root = geteuid() == 0;
    owner_ = root ? st.st_uid : geteuid();
    group_ = root ? st.st_gid : getegid();
    mode_ = place.fileMode;
  } else {
    FailCall("stat", target, errno);
  }
  lock_ = OpenLock(*this, name_ + ".lock");
  Wait(lock_.Get(), target + ".lock");
}

}  // namespace hivestore
