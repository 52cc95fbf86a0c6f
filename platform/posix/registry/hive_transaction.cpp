#include "hive_transaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "hive_access.h"
#include "hive_file.h"

namespace tdreg {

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
std::map<std::string, std::unique_ptr<HiveWrite>> batch;

std::shared_ptr<Connection> ReaderOf(const std::string &file) {
  // A hive not read before is only opened: the header check gives its status.
  if (auto found = readers.find(file); found != readers.end()) {
    struct stat now;
    if (stat(file.c_str(), &now) != 0)
      Fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    if (found->second.dev == now.st_dev && found->second.ino == now.st_ino) {
      // The same file, whose permissions may have changed since.
      if (!MayReadHive(now.st_mode) || faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) != 0)
        Fail(ERROR_ACCESS_DENIED);
      return found->second.db;
    }
  }
  struct stat st = CheckHiveHeader(file);
  if (!MayReadHive(st.st_mode)) Fail(ERROR_ACCESS_DENIED);
  auto db = std::make_shared<Connection>(file, Connection::Use::kRead);
  readers[file] = {st.st_dev, st.st_ino, db};
  return db;
}

}  // namespace

void RequireWritable(const std::string &file) {
  if (!MayWriteHive(file, CheckHiveHeader(file).st_mode)) Fail(ERROR_ACCESS_DENIED);
}

Transaction::Transaction(const std::string &file, bool write) {
  std::lock_guard lock(stateMutex);
  auto pending = batch.find(file);
  if (pending != batch.end()) {
    write_ = pending->second.get();
    return;
  }
  if (!write) {
    reader_ = ReaderOf(file);
    return;
  }
  RequireWritable(file);
  own_ = std::make_unique<HiveWrite>(file);
  write_ = own_.get();
  if (batchOpen) {
    batch[file] = std::move(own_);
  }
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
  batchOpen = true;
}

void EndBatch(bool commit) {
  std::lock_guard lock(stateMutex);
  batchOpen = false;
  auto writes = std::move(batch);
  batch.clear();
  if (!commit) return;
  // Every hive is synced before any is put in place.
  for (auto &[file, write] : writes) write->Prepare();
  for (auto &[file, write] : writes) write->Install();
}

}  // namespace tdreg
