#include "sqlite_db.h"

#include <cerrno>

namespace tdreg {

namespace {

// A busy hive makes a caller wait this long before the call fails with ERROR_BUSY.
constexpr int kBusyTimeoutMs = 5000;

LONG resultCode(sqlite3 *db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return ERROR_BUSY;
    case SQLITE_FULL:
      return ERROR_DISK_FULL;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return ERROR_BADDB;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return ERROR_ACCESS_DENIED;
    case SQLITE_NOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_TOOBIG:
      return ERROR_INVALID_PARAMETER;
    case SQLITE_IOERR: {
      // The hive file's own last error survives the rollback that follows a failed write.
      int err = 0;
      if (db) sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &err);
      if (!err && db) err = sqlite3_system_errno(db);
      // A file size limit or a quota is a full disk for the caller.
      return err == ENOSPC || err == EDQUOT || err == EFBIG ? ERROR_DISK_FULL : ERROR_REGISTRY_IO_FAILED;
    }
    default:
      return ERROR_REGISTRY_IO_FAILED;
  }
}

}  // namespace

Connection::Connection(const std::string &file, bool writable) : writable_(writable) {
  int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    LONG code = resultCode(db_, rc);
    sqlite3_close(db_);
    fail(code);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // The default rollback journal (never WAL: readers may not be able to write the directory),
  // synced in full so that nothing committed is lost when the machine stops.
  try {
    exec("PRAGMA synchronous=FULL");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

Connection::~Connection() { sqlite3_close(db_); }

void Connection::exec(const char *sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

void Connection::check(int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) fail(resultCode(db_, rc));
}

Statement::Statement(Connection &c, const char *sql) : c_(c) {
  c_.check(sqlite3_prepare_v2(c_.db(), sql, -1, &stmt_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement &Statement::bind(int index, int64_t value) {
  c_.check(sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

Statement &Statement::bindText(int index, std::string_view text) {
  c_.check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  return *this;
}

Statement &Statement::bindBlob(int index, const void *data, size_t size) {
  // An empty value is an empty blob, never NULL.
  c_.check(size ? sqlite3_bind_blob64(stmt_, index, data, size, SQLITE_TRANSIENT)
                : sqlite3_bind_zeroblob(stmt_, index, 0));
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  c_.check(rc);
  return rc == SQLITE_ROW;
}

int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::text(int column) const {
  auto p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::vector<BYTE> Statement::blob(int column) const {
  auto p = static_cast<const BYTE *>(sqlite3_column_blob(stmt_, column));
  return p ? std::vector<BYTE>(p, p + sqlite3_column_bytes(stmt_, column)) : std::vector<BYTE>();
}

Transaction::Transaction(Connection &c, bool write) : c_(c) {
  c_.exec(write ? "BEGIN IMMEDIATE" : "BEGIN");
  open_ = true;
  if (c_.verified_) return;
  try {
    // A hive cut short or overwritten in the middle passes the header test but not this one.
    Statement check(c_, "PRAGMA quick_check(1)");
    if (!check.step() || check.text(0) != "ok") fail(ERROR_BADDB);
  } catch (...) {
    rollback();
    throw;
  }
  c_.verified_ = true;
}

Transaction::~Transaction() { rollback(); }

void Transaction::rollback() {
  if (open_) sqlite3_exec(c_.db(), "ROLLBACK", nullptr, nullptr, nullptr);
  open_ = false;
}

void Transaction::commit() {
  c_.exec("COMMIT");
  open_ = false;
}

}  // namespace tdreg
