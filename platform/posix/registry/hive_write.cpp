#include "hive_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "hive_access.h"
#include "hive_file.h"

namespace tdreg {

namespace {

// A busy hive makes a writer wait this long before the call fails with ERROR_BUSY.
constexpr auto kBusyTimeout = std::chrono::seconds(5);

// Opens and locks the copy. Whoever holds the lock may replace the hive; a writer that waited
// for a lock on a copy that meanwhile went into place (or was removed) starts again.
ScopedFd LockCopy(const std::string &copy) {
  auto deadline = std::chrono::steady_clock::now() + kBusyTimeout;
  for (auto pause = std::chrono::microseconds(100);;
       pause = std::min(pause * 2, decltype(pause)(20000))) {
    ScopedFd fd(open(copy.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) Fail(FromErrno(errno));
    struct stat held, named;
    if (flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) {
      if (fstat(fd.Get(), &held) == 0 && stat(copy.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        return fd;
    } else if (errno != EWOULDBLOCK) {
      Fail(FromErrno(errno));
    }
    fd.Reset();
    if (std::chrono::steady_clock::now() >= deadline) Fail(ERROR_BUSY);
    std::this_thread::sleep_for(pause);
  }
}

void CopyInto(int to, const std::string &from, struct stat &st) {
  ScopedFd source(open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.Get() < 0) Fail(errno == ENOENT ? ERROR_KEY_DELETED : FromErrno(errno));
  if (fstat(source.Get(), &st) != 0 || ftruncate(to, 0) != 0) Fail(FromErrno(errno));
  for (off_t done = 0; done < st.st_size;) {
    ssize_t n = copy_file_range(source.Get(), nullptr, to, nullptr, size_t(st.st_size - done), 0);
    if (n <= 0) Fail(n == 0 ? ERROR_BADDB : FromErrno(errno));
    done += n;
  }
}

}  // namespace

HiveWrite::LockedCopy::LockedCopy(std::string copy) : path(std::move(copy)), fd(LockCopy(path)) {}

HiveWrite::LockedCopy::~LockedCopy() {
  if (!installed) unlink(path.c_str());
}

HiveWrite::HiveWrite(const std::string &file) : file_(file), copy_(file + ".new") {
  // The copy is made from the file whose whole content was checked.
  Connection(file_, Connection::Use::kRead).CheckIntegrity();
  CopyInto(copy_.fd.Get(), file_, original_);
  db_ = std::make_unique<Connection>(copy_.path, Connection::Use::kChange);
  db_->Exec("BEGIN");
}

void HiveWrite::Prepare() {
  db_->Exec("COMMIT");
  db_.reset();
  if (fsync(copy_.fd.Get()) != 0) Fail(FromErrno(errno));
}

void HiveWrite::Install() {
  int fd = copy_.fd.Get();
  if (geteuid() == 0 && fchown(fd, original_.st_uid, original_.st_gid) != 0) Fail(FromErrno(errno));
  if (fchmod(fd, original_.st_mode & 07777) != 0) Fail(FromErrno(errno));
  if (rename(copy_.path.c_str(), file_.c_str()) != 0) Fail(FromErrno(errno));
  copy_.installed = true;
  SyncDir(ParentOf(file_));
}

}  // namespace tdreg
