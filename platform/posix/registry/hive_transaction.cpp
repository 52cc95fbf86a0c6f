// SPDX-License-Identifier: MIT
#include "hive_transaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <set>

#include "hive_access.h"
#include "hive_file.h"
#include "hive_lock.h"

namespace hivestore {

namespace {

// One read connection per hive file, shared by every handle, and kept while the file in place
// is the one it was opened on: a change puts a new file in place, never changes the old one.
struct Reader {
  dev_t dev;
  ino_t ino;
  std::shared_ptr<Connection> db;
};

std::mutex stateMutex;
// Never destroyed: the process's end frees the read connections without closing each hive first.
auto &readers = *new std::map<std::string, Reader>;
bool batchOpen = false;
std::set<std::string> pinned;  // the hives the batch has read
std::map<std::string, std::unique_ptr<HiveLock>> batchLocks;
bool batchLocked = false;
Deadline batchDeadline;
std::map<std::string, std::unique_ptr<HiveWrite>> batch;

std::shared_ptr<Connection> ReaderOf(const std::string &file) {
  // A hive not read before is only opened: the header check gives its status.
  if (auto found = readers.find(file); found != readers.end()) {
    if (pinned.count(file)) return found->second.db;
    struct stat now;
    if (stat(file.c_str(), &now) != 0) {
      if (errno == ENOENT) Fail(ERROR_FILE_NOT_FOUND);
      FailCall("stat", file, errno);
    }
    if (found->second.dev == now.st_dev && found->second.ino == now.st_ino) {
      // The same file, whose permissions may have changed since.
      if (!MayReadHive(file, now.st_mode)) Fail(ERROR_ACCESS_DENIED);
      if (faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) != 0) FailCall("access", file, errno);
      if (batchOpen) pinned.insert(file);
      return found->second.db;
    }
  }
  const std::string target = HiveTarget(file);
  HiveHeader header = CheckHiveHeader(target);
  if (!MayReadHive(target, header.status.st_mode)) Fail(ERROR_ACCESS_DENIED);
  auto db = std::make_shared<Connection>(header.fd.Get(), target);
  if (header.schema == 1) ViewSchema1(*db);
  readers[file] = {header.status.st_dev, header.status.st_ino, db};
  if (batchOpen) pinned.insert(file);
  return db;
}

// The batch's first change locks, machine hive first, each hive that the user may write or
// create in a folder that exists (its lock file, not the hive, so a hive being made keeps its
// place in the order); one that cannot be locked now is locked when it is changed, if ever. The
// batch waits once: a busy hive fails it.
void LockEveryHive() {
  batchLocked = true;
  batchDeadline = WaitDeadline();
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    auto place = HivePlaceOf(root);
    if (!place || place->problem != ERROR_SUCCESS || place->file.empty()) continue;
    try {
      RequireWritable(place->file, true);
      batchLocks.try_emplace(place->file, std::make_unique<HiveLock>(*place, false, batchDeadline));
    } catch (const RegistryError &e) {
      if (e.code == ERROR_BUSY) throw;
      ClearFailure();
    }
  }
}

std::unique_ptr<HiveLock> BatchLockOf(const std::string &file) {
  auto found = batchLocks.find(file);
  if (found == batchLocks.end()) return nullptr;
  auto lock = std::move(found->second);
  batchLocks.erase(found);
  return lock;
}

}  // namespace

void RequireWritable(const std::string &file, bool create) {
  std::string target = HiveTarget(file);
  if (create && !PathExists(target)) {
    if (!MayCreateHive(target)) Fail(ERROR_ACCESS_DENIED);
    return;
  }
  if (!MayWriteHive(target, CheckHiveHeader(target).status.st_mode)) Fail(ERROR_ACCESS_DENIED);
}

Transaction::Transaction(const HivePlace &hive, bool write, bool create) {
  std::lock_guard lock(stateMutex);
  auto pending = batch.find(hive.file);
  if (pending != batch.end()) {
    write_ = pending->second.get();
    return;
  }
  if (!write) {
    reader_ = ReaderOf(hive.file);
    return;
  }
  RequireWritable(hive.file, create);
  if (batchOpen && !batchLocked) LockEveryHive();
  auto held = BatchLockOf(hive.file);
  if (!held)
    held = std::make_unique<HiveLock>(hive, true, batchOpen ? batchDeadline : WaitDeadline());
  own_ = std::make_unique<HiveWrite>(std::move(held));
  write_ = own_.get();
  if (batchOpen) batch[hive.file] = std::move(own_);
}

Transaction::~Transaction() = default;

void Transaction::Commit() {
  if (!own_) return;
  own_->Prepare();
  own_->Install();
}

void BeginBatch() {
  std::lock_guard lock(stateMutex);
  batch.clear();
  batchLocks.clear();
  pinned.clear();
  batchLocked = false;
  batchOpen = true;
}

void EndBatch(bool commit) {
  std::lock_guard lock(stateMutex);
  batchOpen = false;
  pinned.clear();
  auto writes = std::move(batch);
  batch.clear();
  batchLocks.clear();
  if (!commit) return;
  // Every hive is synced before any is put in place.
  for (auto &[file, write] : writes) write->Prepare();
  for (auto &[file, write] : writes) write->Install();
}

}  // namespace hivestore
