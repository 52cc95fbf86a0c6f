// SPDX-License-Identifier: MIT
#include "sqlite_db.h"

#include <fcntl.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "registry_failure.h"

namespace hivestore {

namespace {

LONG ResultCode(sqlite3 *db, int rc, const std::string &file) {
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
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: {
      // The hive file's own last error survives the rollback that follows a failed write.
      int err = 0;
      if (db) sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &err);
      if (!err && db) err = sqlite3_system_errno(db);
      bool opening = (rc & 0xff) == SQLITE_CANTOPEN;
      if (err) NoteFailure((opening ? "open " : "read ") + file + ": " + SystemText(err));
      LONG code = FromErrno(err);
      return opening || code == ERROR_DISK_FULL ? code : ERROR_REGISTRY_IO_FAILED;
    }
    default:
      return ERROR_REGISTRY_IO_FAILED;
  }
}

}  // namespace

namespace {

// A hive is small and a read touches a few of its pages: each connection's page cache grows a
// page at a time, without the bulk of 20 pages that SQLite would set up (and touch) at first use.
void ConfigureOnce() {
  static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
  (void)configured;
}

// SQLite opens a hive by its name, again. The VFS it reads hives with opens that name as the
// descriptor that was checked instead (a duplicate of it), so that what SQLite reads is the file
// that was checked, even if another now lies at that name; it also takes the name as it stands,
// where SQLite's own would resolve links first.
constexpr char kCheckedVfs[] = "tandrel-checked";

thread_local const char *handedName = nullptr;
thread_local int handedFd = -1;
sqlite3_syscall_ptr systemOpen = nullptr;

int OpenHanded(const char *name, int flags, int mode) {
  // Above the standard streams, as SQLite wants every descriptor of its own.
  if (handedName && std::strcmp(name, handedName) == 0) return fcntl(handedFd, F_DUPFD_CLOEXEC, 3);
  return reinterpret_cast<int (*)(const char *, int, int)>(systemOpen)(name, flags, mode);
}

int AsNamed(sqlite3_vfs *, const char *name, int size, char *out) {
  sqlite3_snprintf(size, out, "%s", name);
  return SQLITE_OK;
}

void RegisterCheckedVfsOnce() {
  static const int registered = [] {
    static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
    vfs.zName = kCheckedVfs;
    vfs.xFullPathname = AsNamed;
    systemOpen = vfs.xGetSystemCall(&vfs, "open");
    vfs.xSetSystemCall(&vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(OpenHanded));
    return sqlite3_vfs_register(&vfs, 0);
  }();
  (void)registered;
}

// A path as a URI, so that SQLite can be told that the file does not change under it.
std::string FileUri(const std::string &file, const char *query) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + query;
}

}  // namespace

Connection::Connection(int fd, const std::string &file) : file_(file) {
  ConfigureOnce();
  RegisterCheckedVfsOnce();
  handedName = file.c_str();
  handedFd = fd;
  int rc = sqlite3_open_v2(FileUri(file, "?immutable=1").c_str(), db_.Out(),
                           SQLITE_OPEN_URI | SQLITE_OPEN_READONLY, kCheckedVfs);
  handedName = nullptr;
  if (rc != SQLITE_OK) Fail(ResultCode(db_.Get(), rc, file_));
}

Connection::Connection(unsigned char *image, size_t size) {
  ConfigureOnce();
  int rc = sqlite3_open_v2(":memory:", db_.Out(), SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_free(image);
    Fail(ResultCode(db_.Get(), rc, file_));
  }
  Check(sqlite3_deserialize(db_.Get(), "main", image, static_cast<sqlite3_int64>(size),
                            static_cast<sqlite3_int64>(size),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE));
  // A failed statement is rolled back from memory; the copy is dropped on any other failure.
  Exec("PRAGMA journal_mode=MEMORY");
  // The copy is in memory already: a large page cache would hold its pages twice.
  Exec("PRAGMA cache_size=-1024");
}

std::string_view Connection::Image() {
  sqlite3_int64 size = 0;
  auto data = sqlite3_serialize(db_.Get(), "main", &size, SQLITE_SERIALIZE_NOCOPY);
  if (!data) Fail(ERROR_NOT_ENOUGH_MEMORY);
  return {reinterpret_cast<const char *>(data), static_cast<size_t>(size)};
}

Connection::~Connection() {
  for (auto &[sql, stmt] : cache_) sqlite3_finalize(stmt);
}

sqlite3_stmt *Connection::TakeStatement(const char *sql) {
  {
    std::lock_guard lock(cacheMutex_);
    if (auto found = cache_.find(std::string_view(sql)); found != cache_.end()) {
      sqlite3_stmt *stmt = found->second;
      cache_.erase(found);
      return stmt;
    }
  }
  sqlite3_stmt *stmt = nullptr;
  Check(sqlite3_prepare_v3(db_.Get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr));
  return stmt;
}

void Connection::GiveBack(const char *sql, sqlite3_stmt *stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  std::lock_guard lock(cacheMutex_);
  if (!cache_.try_emplace(sql, stmt).second) sqlite3_finalize(stmt);
}

void Connection::Exec(const char *sql) {
  Check(sqlite3_exec(db_.Get(), sql, nullptr, nullptr, nullptr));
}

void Connection::Check(int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
    Fail(ResultCode(db_.Get(), rc, file_));
}

void Connection::WriteBlob(const char *table, const char *column, int64_t row, const void *data,
                           size_t size) {
  sqlite3_blob *blob = nullptr;
  int rc = sqlite3_blob_open(db_.Get(), "main", table, column, row, 1, &blob);
  if (rc == SQLITE_OK) rc = sqlite3_blob_write(blob, data, static_cast<int>(size), 0);
  // Closed on every path; its own failure counts only where the write went through.
  int closed = sqlite3_blob_close(blob);
  Check(rc != SQLITE_OK ? rc : closed);
}

Statement::Statement(Connection &c, const char *sql)
    : c_(c), sql_(sql), stmt_(c.TakeStatement(sql)) {}

Statement::~Statement() { c_.GiveBack(sql_, stmt_); }

Statement &Statement::Bind(int index, int64_t value) {
  c_.Check(sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

Statement &Statement::BindText(int index, std::string_view text) {
  c_.Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT));
  return *this;
}

Statement &Statement::BindBlob(int index, const void *data, size_t size) {
  // An empty value is an empty blob, never NULL. Not copied: a large value would be held twice.
  c_.Check(size ? sqlite3_bind_blob64(stmt_, index, data, size, SQLITE_STATIC)
                : sqlite3_bind_zeroblob(stmt_, index, 0));
  return *this;
}

Statement &Statement::BindZeros(int index, size_t size) {
  c_.Check(sqlite3_bind_zeroblob64(stmt_, index, size));
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  c_.Check(rc);
  return rc == SQLITE_ROW;
}

int64_t Statement::Integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  auto p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
           : std::string();
}

std::vector<BYTE> Statement::Blob(int column) const {
  auto p = static_cast<const BYTE *>(sqlite3_column_blob(stmt_, column));
  return p ? std::vector<BYTE>(p, p + sqlite3_column_bytes(stmt_, column)) : std::vector<BYTE>();
}

void Connection::CheckIntegrity() {
  Statement check(*this, "PRAGMA quick_check(1)");
  if (!check.Step() || check.Text(0) != "ok") Fail(ERROR_BADDB);
}

}  // namespace hivestore
