// SPDX-License-Identifier: MIT
#include "hive_write.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "hive_access.h"
#include "hive_file.h"
#include "hive_folder.h"
#include "registry_failure.h"
#include "scoped_fd.h"
#include "system_call.h"

namespace hivestore {

namespace {

// The hive in place, opened for reading, and its status; none when it is missing.
ScopedFd OpenInPlace(const HiveLock &hive, struct stat &st) {
  const std::string path = hive.Folder() + "/" + hive.Name();
  ScopedFd fd(Sys([&] {
    return openat(hive.FolderFd(), hive.Name().c_str(),
                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }));
  if (!fd && errno == ENOENT) return fd;
  if (!fd) FailCall("open", path, errno);
  if (Sys([&] { return fstat(fd.Get(), &st); }) != 0) FailCall("fstat", path, errno);
  if (!S_ISREG(st.st_mode)) Fail(ERROR_BADDB);
  return fd;
}

// The whole content of the hive in place, read from one open of it; null when it is missing.
// Throws ERROR_BADDB (or ERROR_UNKNOWN_REVISION) unless it is a hive of ours.
unsigned char *ReadHive(const HiveLock &hive, size_t &size, uint32_t &schema) {
  const std::string path = hive.Folder() + "/" + hive.Name();
  struct stat st;
  ScopedFd fd = OpenInPlace(hive, st);
  if (!fd) return nullptr;
  size = static_cast<size_t>(st.st_size);
  auto image = static_cast<unsigned char *>(sqlite3_malloc64(size ? size : 1));
  if (!image) Fail(ERROR_NOT_ENOUGH_MEMORY);
  std::unique_ptr<unsigned char, decltype(&sqlite3_free)> owned(image, sqlite3_free);
  for (size_t done = 0; done < size;) {
    ssize_t n = Sys([&] { return pread(fd.Get(), image + done, size - done, off_t(done)); });
    if (n < 0) FailCall("read", path, errno);
    if (n == 0) Fail(ERROR_BADDB);  // cut while read: no hive of ours changes in place
    done += size_t(n);
  }
  schema = HiveSchema(image, size, st.st_size);
  return owned.release();
}

// Whether the hive in place holds exactly this image: a change that changed nothing (an import
// already applied) then leaves the file, and its modification time, as they are.
bool HoldsImage(const HiveLock &hive, std::string_view image) {
  const std::string path = hive.Folder() + "/" + hive.Name();
  struct stat st;
  ScopedFd fd = OpenInPlace(hive, st);
  if (!fd || size_t(st.st_size) != image.size()) return false;
  char chunk[1 << 16];
  for (size_t done = 0; done < image.size();) {
    size_t want = std::min(sizeof chunk, image.size() - done);
    ssize_t n = Sys([&] { return pread(fd.Get(), chunk, want, off_t(done)); });
    if (n < 0) FailCall("read", path, errno);
    if (n == 0 || memcmp(chunk, image.data() + done, size_t(n)) != 0) return false;
    done += size_t(n);
  }
  return true;
}

void WriteAll(int fd, std::string_view data, const std::string &subject) {
  while (!data.empty()) {
    ssize_t n = Sys([&] { return write(fd, data.data(), data.size()); });
    if (n < 0) FailCall("write", subject, errno);
    data.remove_prefix(size_t(n));
  }
}

// A name in the folder that no one can guess.
std::string UnguessableName(const std::string &hive) {
  unsigned char bytes[8];
  if (Sys([&] { return getrandom(bytes, sizeof bytes, 0); }) != ssize_t(sizeof bytes))
    FailCall("getrandom", "for " + hive, errno);
  static const char kHex[] = "0123456789abcdef";
  std::string name = "." + hive + ".";
  for (unsigned char b : bytes) name += {kHex[b >> 4], kHex[b & 15]};
  return name;
}

}  // namespace

HiveWrite::HiveWrite(const HivePlace &place, std::unique_ptr<HiveLock> lock)
    : lock_(lock ? std::move(lock) : std::make_unique<HiveLock>(place, true)) {
  size_t size = 0;
  uint32_t schema = kHiveSchemaVersion;
  unsigned char *image = ReadHive(*lock_, size, schema);
  existed_ = image != nullptr;
  db_ = std::make_unique<Connection>(image, size);
  db_->Exec("BEGIN");
  if (!existed_) WriteSchema(*db_);
  if (schema == 1) MigrateSchema1(*db_);
}

HiveWrite::~HiveWrite() {
  if (!named_.empty()) unlinkat(lock_->FolderFd(), named_.c_str(), 0);
}

void HiveWrite::Prepare() {
  db_->Exec("COMMIT");
  db_->CheckIntegrity();
  std::string_view image = db_->Image();
  if (existed_ && HoldsImage(*lock_, image)) {
    unchanged_ = true;
    db_.reset();
    return;
  }
  const std::string subject = lock_->Folder() + " (new copy of " + lock_->Name() + ")";
  const int folder = lock_->FolderFd();
  new_.Reset(Sys([&] { return openat(folder, ".", O_RDWR | O_TMPFILE | O_CLOEXEC, 0600); }));
  if (!new_ && (errno == EOPNOTSUPP || errno == EISDIR)) {
    // A file system without unnamed files (NFS): a new file under a name no one can guess.
    std::string name = UnguessableName(lock_->Name());
    new_.Reset(Sys([&] {
      return openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }));
    if (!new_) FailCall("create", lock_->Folder() + "/" + name, errno);
    named_ = std::move(name);
  }
  if (!new_) FailCall("open", subject, errno);
  WriteAll(new_.Get(), image, subject);
  db_.reset();
  if (geteuid() == 0 &&
      Sys([&] { return fchown(new_.Get(), lock_->Owner(), lock_->Group()); }) != 0)
    FailCall("fchown", subject, errno);
  if (Sys([&] { return fchmod(new_.Get(), lock_->Mode()); }) != 0)
    FailCall("fchmod", subject, errno);
  SyncFd(new_.Get(), subject);
}

void HiveWrite::Install() {
  if (unchanged_) return;
  const int folder = lock_->FolderFd();
  const std::string &hive = lock_->Name(), &dir = lock_->Folder();
  // A new hive is linked into place, so a creator that lost a race replaces nothing; a changed
  // one is renamed over the hive from a name of its own, as a link cannot replace a file.
  if (named_.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(new_.Get());
    std::string name = existed_ ? UnguessableName(hive) : hive;
    if (Sys([&] {
          return linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW);
        }) != 0)
      FailCall("link", dir + "/" + name, errno);
    if (existed_) named_ = std::move(name);
  } else if (!existed_ &&
             Sys([&] { return linkat(folder, named_.c_str(), folder, hive.c_str(), 0); }) != 0) {
    FailCall("link", dir + "/" + named_ + " to " + dir + "/" + hive, errno);
  }
  if (existed_) {
    if (Sys([&] { return renameat(folder, named_.c_str(), folder, hive.c_str()); }) != 0)
      FailCall("rename", dir + "/" + named_ + " to " + dir + "/" + hive, errno);
    named_.clear();
  } else if (!named_.empty()) {
    std::string left = std::exchange(named_, {});  // the hive holds the file now
    if (Sys([&] { return unlinkat(folder, left.c_str(), 0); }) != 0)
      FailCall("unlink", dir + "/" + left, errno);
  }
  new_.Reset();
  SyncFd(folder, dir);
}

}  // namespace hivestore
