// The SQLite side of a hive: a connection, statements and one transaction per registry call.
// Failures are thrown as RegistryError inside the layer and turned into result codes at each call.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win_types.h"

namespace tdreg {

struct RegistryError {
  LONG code;
};

[[noreturn]] inline void fail(LONG code) { throw RegistryError{code}; }

// Runs a registry call's body and gives its result code; nothing is thrown out of it.
template <class Body>
LONG guarded(Body body) noexcept {
  try {
    return body();
  } catch (const RegistryError &e) {
    return e.code;
  } catch (...) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
}

// Identifies a file as one of our hives by its first 100 bytes, before SQLite touches it.
inline constexpr uint32_t kHiveApplicationId = 0x54645267;  // "TdRg"
inline constexpr uint32_t kHiveSchemaVersion = 1;

class Connection {
 public:
  // Opens an existing database file, read-write or read-only; never creates it.
  Connection(const std::string &file, bool writable);
  ~Connection();
  Connection(const Connection &) = delete;
  Connection &operator=(const Connection &) = delete;

  sqlite3 *db() const { return db_; }
  bool writable() const { return writable_; }
  // Runs SQL that returns no rows.
  void exec(const char *sql);
  // Throws the result code for a SQLite result other than SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
  void check(int rc);

 private:
  friend class Transaction;
  sqlite3 *db_ = nullptr;
  bool writable_;
  bool verified_ = false;  // the content has passed the integrity check
};

class Statement {
 public:
  Statement(Connection &c, const char *sql);
  ~Statement();
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  Statement &bind(int index, int64_t value);
  Statement &bindText(int index, std::string_view text);
  Statement &bindBlob(int index, const void *data, size_t size);
  // True while a row is there.
  bool step();
  int64_t integer(int column) const;
  std::string text(int column) const;
  std::vector<BYTE> blob(int column) const;

 private:
  Connection &c_;
  sqlite3_stmt *stmt_ = nullptr;
};

// BEGIN (IMMEDIATE for a writer, so that writers queue instead of deadlocking) ... COMMIT;
// rolled back when not committed. The first transaction of a connection checks the file's integrity.
class Transaction {
 public:
  Transaction(Connection &c, bool write);
  ~Transaction();
  Transaction(const Transaction &) = delete;
  Transaction &operator=(const Transaction &) = delete;
  void commit();

 private:
  void rollback();
  Connection &c_;
  bool open_ = false;
};

}  // namespace tdreg
