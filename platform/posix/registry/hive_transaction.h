// SPDX-License-Identifier: MIT
// One registry call's view of a hive: a read of the hive in place, or a change through a
// HiveWrite of its own (or of the batch that the process has open).
#pragma once

#include <memory>
#include <string>

#include "hive_place.h"
#include "hive_write.h"
#include "sqlite_db.h"

namespace hivestore {

class Transaction {
 public:
  // A read needs a hive the user may read; a change one the user may write (else
  // ERROR_ACCESS_DENIED), and with create a missing one is made by the change. Throws ERROR_BADDB
  // for a file that is not a whole hive of ours.
  Transaction(const HivePlace &hive, bool write, bool create = false);
  ~Transaction();
  Transaction(const Transaction &) = delete;
  Transaction &operator=(const Transaction &) = delete;

  Connection &Db() { return write_ ? write_->Db() : *reader_; }
  // Puts a change in place; in a batch, the batch does so at its end.
  void Commit();

 private:
  std::shared_ptr<Connection> reader_;
  std::unique_ptr<HiveWrite> own_;
  HiveWrite *write_ = nullptr;
};

// Throws ERROR_ACCESS_DENIED unless the user may write the hive: an existing one (else
// ERROR_FILE_NOT_FOUND), or with create also a missing one that the user may create.
void RequireWritable(const std::string &file, bool create);

// The process's batch: while one is open, each hive is read from the one file that the batch's
// first read of it found, and the changes to each hive gather in one HiveWrite. Its first change
// locks every hive the user may write, in one fixed order, so that no two batches wait for each
// other.
void BeginBatch();
// Puts every hive that the batch changed in place, or with commit false drops them all.
void EndBatch(bool commit);

}  // namespace hivestore
