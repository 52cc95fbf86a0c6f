// SPDX-License-Identifier: MIT
// The SQLite side of a hive: a connection and its statements.
// Failures are thrown as RegistryError inside the layer and turned into result codes at each call.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "registry_failure.h"
#include "scoped_handle.h"
#include "win_types.h"

namespace hivestore {

struct RegistryError {
  LONG code;
};

[[noreturn]] inline void Fail(LONG code) { throw RegistryError{code}; }

// Runs a registry call's body and gives its result code; nothing is thrown out of it. A call that
// fails has its own failure text (or none); one that succeeds keeps the last failed call's.
template <class Body>
LONG Guarded(Body body) noexcept {
  std::string previous = TakeFailure();
  LONG rc;
  try {
    rc = body();
  } catch (const RegistryError &e) {
    rc = e.code;
  } catch (...) {
    rc = ERROR_NOT_ENOUGH_MEMORY;
  }
  if (rc == ERROR_SUCCESS) NoteFailure(std::move(previous));
  return rc;
}

// Identifies a file as one of our hives by its first 100 bytes, before SQLite touches it.
inline constexpr uint32_t kHiveApplicationId = 0x54645267;  // "TdRg"
inline constexpr uint32_t kHiveSchemaVersion = 2;

class Connection {
 public:
  // A hive in place, read-only, through the descriptor that opened it by the name file: never
  // changed there, so read without locks or journal.
  Connection(int fd, const std::string &file);
  // A private copy in memory, from a hive's whole content (sqlite3_malloc'd, taken over; null for
  // an empty database): no file, and so no journal, on the disk.
  Connection(unsigned char *image, size_t size);
  ~Connection();
  Connection(const Connection &) = delete;
  Connection &operator=(const Connection &) = delete;

  sqlite3 *Db() const { return db_.Get(); }
  // Runs SQL that returns no rows.
  void Exec(const char *sql);
  // Throws the result code for a SQLite result other than SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
  void Check(int rc);
  // Writes data over the start of the blob in the row's column, in place.
  void WriteBlob(const char *table, const char *column, int64_t row, const void *data, size_t size);
  // Reads every page: ERROR_BADDB unless the file is whole.
  void CheckIntegrity();
  // The content of a copy in memory, valid until its next change.
  std::string_view Image();

  // Prepared statements are kept for reuse: a statement of the SQL from the cache, or a new one;
  // given back once done with, reset. Two uses of the same SQL at once get two statements.
  sqlite3_stmt *TakeStatement(const char *sql);
  void GiveBack(const char *sql, sqlite3_stmt *stmt);

 private:
  ScopedHandle<PointerTraits<sqlite3 *, sqlite3_close>> db_;
  std::string file_;  // the hive read, for the text of a failed read
  std::mutex cacheMutex_;
  std::map<std::string, sqlite3_stmt *, std::less<>> cache_;
};

class Statement {
 public:
  // sql must outlive the statement (a literal): it is the key of the connection's cache.
  Statement(Connection &c, const char *sql);
  ~Statement();
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  Statement &Bind(int index, int64_t value);
  Statement &BindText(int index, std::string_view text);
  // data is not copied: it must outlive the statement, which clears its bindings when it goes.
  Statement &BindBlob(int index, const void *data, size_t size);
  // A blob of size zero bytes, which SQLite stores without making them in memory.
  Statement &BindZeros(int index, size_t size);
  // True while a row is there.
  bool Step();
  int64_t Integer(int column) const;
  std::string Text(int column) const;
  std::vector<BYTE> Blob(int column) const;

 private:
  Connection &c_;
  const char *sql_;
  sqlite3_stmt *stmt_ = nullptr;
};

}  // namespace hivestore
