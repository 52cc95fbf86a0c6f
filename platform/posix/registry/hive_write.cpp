// SPDX-License-Identifier: MIT
#include "hive_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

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
  if (!S_ISREG(st.st_mode)) {
    NoteFailure(path + " is not a regular file");
    Fail(ERROR_BADDB);
  }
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
    if (n == 0) {  // cut while read: no hive of ours changes in place
      NoteFailure(path + " is not a whole hive of Tandrel's");
      Fail(ERROR_BADDB);
    }
    done += size_t(n);
  }
  schema = FileSchema(path, image, size, st.st_size);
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

constexpr size_t kRandomBytes = 8;

// A name in the folder that no one can guess: ".<hive>.<16 hex digits>".
std::string UnguessableName(const std::string &hive) {
  unsigned char bytes[kRandomBytes];
  if (Sys([&] { return getrandom(bytes, sizeof bytes, 0); }) != ssize_t(sizeof bytes))
    FailCall("getrandom", "for " + hive, errno);
  static const char kHex[] = "0123456789abcdef";
  std::string name = "." + hive + ".";
  for (unsigned char b : bytes) name += {kHex[b >> 4], kHex[b & 15]};
  return name;
}

bool IsUnguessableName(const std::string &name, const std::string &hive) {
  const std::string prefix = "." + hive + ".";
  return name.size() == prefix.size() + 2 * kRandomBytes && name.rfind(prefix, 0) == 0 &&
         name.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

// The copies that writers killed between their link and their rename left: regular files of the
// hive's owner under the writers' own naming pattern. Only the lock's holder can have one in
// the making, so every one there now is stale. A file of anyone else is left alone.
void RemoveStaleCopies(const HiveLock &hive) {
  ScopedFd listing(
      Sys([&] { return openat(hive.FolderFd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  if (!listing) FailCall("open", hive.Folder(), errno);
  DIR *dir = fdopendir(listing.Get());
  if (!dir) FailCall("open", hive.Folder(), errno);
  (void)listing.Release();
  ScopedHandle<PointerTraits<DIR *, closedir>> owned(dir);
  std::vector<std::string> stale;
  while (const dirent *entry = readdir(dir)) {
    struct stat st;
    if (IsUnguessableName(entry->d_name, hive.Name()) &&
        fstatat(hive.FolderFd(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_uid == hive.Owner())
      stale.emplace_back(entry->d_name);
  }
  for (const std::string &name : stale)
    if (Sys([&] { return unlinkat(hive.FolderFd(), name.c_str(), 0); }) != 0 && errno != ENOENT)
      FailCall("unlink", hive.Folder() + "/" + name, errno);
}

}  // namespace

HiveWrite::HiveWrite(std::unique_ptr<HiveLock> lock) : lock_(std::move(lock)) {
  RemoveStaleCopies(*lock_);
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
  // The hive's owner (root's writes), group (a setgid folder's, or one the owner chose) and mode;
  // a file system without owners (vfat) already gives the one asked, and cannot change it.
  struct stat st;
  if (Sys([&] { return fstat(new_.Get(), &st); }) != 0) FailCall("fstat", subject, errno);
  if ((st.st_uid != lock_->Owner() || st.st_gid != lock_->Group()) &&
      Sys([&] { return fchown(new_.Get(), lock_->Owner(), lock_->Group()); }) != 0)
    FailCall("fchown", subject, errno);
  if ((st.st_mode & 07777) != lock_->Mode() &&
      Sys([&] { return fchmod(new_.Get(), lock_->Mode()); }) != 0)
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
