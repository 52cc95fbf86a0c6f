// SPDX-License-Identifier: MIT
#include "hive_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "key_tree.h"
#include "registry_failure.h"
#include "scoped_fd.h"
#include "system_call.h"

namespace hivestore {

namespace {

// UNIQUE(parent, fold) does not bind the root row, as its parent is NULL and SQLite counts NULLs
// as distinct. New and migrated hives both get these tables, so a changed column must be followed
// in the views and the migration below.
constexpr const char kTables[] = R"(
CREATE TABLE keys(
  id INTEGER PRIMARY KEY AUTOINCREMENT,  -- never reused, so a handle to a deleted key stays dead
  parent INTEGER REFERENCES keys(id),
  name TEXT NOT NULL,
  fold TEXT NOT NULL,                    -- the name as names compare (FoldName)
  class TEXT NOT NULL,
  UNIQUE(parent, fold));
CREATE TABLE key_values(
  id INTEGER PRIMARY KEY,                -- creation order; a replaced value keeps its row
  key INTEGER NOT NULL REFERENCES keys(id),
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(key, fold));
-- Enumeration walks a key's rows in creation order.
CREATE INDEX keys_by_parent ON keys(parent, id);
CREATE INDEX values_by_key ON key_values(key, id);
)";

// Schema 1 compared names with NOCASE: the views give each name as its own folded form, and
// a comparison with it keeps the column's NOCASE (and its index).
constexpr const char kSchema1Views[] = R"(
CREATE TEMP VIEW keys AS SELECT id, parent, name, name AS fold, class FROM main.keys;
CREATE TEMP VIEW key_values AS SELECT id, key, name, name AS fold, type, data FROM main.key_values;
)";

// The old tables' rows under the current schema, with the old key ids' sequence kept.
constexpr const char kMigration[] = R"(
INSERT INTO keys(id, parent, name, fold, class)
  SELECT id, parent, name, tdreg_fold(name), class FROM keys_1 ORDER BY id;
INSERT INTO key_values(id, key, name, fold, type, data)
  SELECT id, key, name, tdreg_fold(name), type, data FROM key_values_1 ORDER BY id;
UPDATE sqlite_sequence SET seq = max(seq, (SELECT seq FROM sqlite_sequence WHERE name = 'keys_1'))
  WHERE name = 'keys';
DROP TABLE key_values_1;
DROP TABLE keys_1;
)";

// Each byte is widened before its shift, so a top byte of 0x80 or more cannot run into the sign of
// an int. The bytes 0, 0, 1, 2 give 258.
uint32_t BigEndian(const unsigned char *p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The file is as long as its header says: a hive cut short is told without reading it. The size
// field counts only when the header marks it valid (as every writer since 2010 does).
bool SizeMatches(const unsigned char *header, off_t fileSize) {
  if (BigEndian(header + 24) != BigEndian(header + 92)) return true;
  // The page size has two bytes, 0x10 0x00 being 4096; 65536 does not fit in them, so SQLite
  // stores it as 1.
  uint32_t pageSize = uint32_t(header[16]) << 8 | header[17];
  if (pageSize == 1) pageSize = 65536;
  // Widened to off_t before the product, which may pass 32 bits. A header that counts 3 pages of
  // 4096 needs a file of exactly 12288 bytes.
  return off_t(BigEndian(header + 28)) * pageSize == fileSize;
}

// The SQL function tdreg_fold, which gives migrated names the same folding as FoldName. SQLite
// must copy the result (SQLITE_TRANSIENT), as the string ends with this call.
void Fold(sqlite3_context *context, int, sqlite3_value **argv) {
  auto text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
  std::string folded = FoldName(text ? std::string(text, sqlite3_value_bytes(argv[0])) : "");
  sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// Sets the two header fields that HiveSchema reads at offsets 68 and 60; without them the file
// would be refused as foreign.
void SetVersion(Connection &c) {
  c.Exec(("PRAGMA application_id=" + std::to_string(kHiveApplicationId)).c_str());
  c.Exec(("PRAGMA user_version=" + std::to_string(kHiveSchemaVersion)).c_str());
}

}  // namespace

uint32_t HiveSchema(const unsigned char *header, size_t headerSize, off_t fileSize) {
  // Comes first, as the checks below read up to offset 95.
  if (headerSize < kHiveHeaderSize) Fail(ERROR_BADDB);
  // The 16 bytes compared are the 15 characters and their closing NUL.
  bool ours = std::memcmp(header, "SQLite format 3", 16) == 0 && header[18] == 1 &&
              header[19] == 1 &&  // rollback journal, not WAL
              BigEndian(header + 68) == kHiveApplicationId && SizeMatches(header, fileSize);
  uint32_t schema = BigEndian(header + 60);
  // Zero is the user_version of a database that never set one. Foreign files are refused before
  // the revision test, so their version number is never taken for a newer schema.
  if (!ours || schema == 0) Fail(ERROR_BADDB);
  if (schema > kHiveSchemaVersion) Fail(ERROR_UNKNOWN_REVISION);
  return schema;
}

HiveHeader CheckHiveHeader(const std::string &file) {
  unsigned char header[kHiveHeaderSize];
  ScopedFd fd(Sys([&] { return open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }));
  if (!fd && errno == ENOENT) Fail(ERROR_FILE_NOT_FOUND);
  if (!fd) FailCall("open", file, errno);
  HiveHeader h;
  if (Sys([&] { return fstat(fd.Get(), &h.status); }) != 0) FailCall("fstat", file, errno);
  if (!S_ISREG(h.status.st_mode)) Fail(ERROR_BADDB);
  // A short read is no failure here: an empty file gives 0, and HiveSchema refuses the count.
  ssize_t n = Sys([&] { return pread(fd.Get(), header, sizeof header, 0); });
  if (n < 0) FailCall("read", file, errno);
  h.schema = HiveSchema(header, size_t(n), h.status.st_size);
  return h;
}

void WriteSchema(Connection &c) {
  c.Exec(kTables);
  c.Exec("INSERT INTO keys(id, parent, name, fold, class) VALUES(1, NULL, '', '', '')");
  SetVersion(c);
}

// SQLite looks up an unqualified name among temp objects first, so the views hide the old tables
// for this connection alone and the file stays unchanged.
void ViewSchema1(Connection &c) { c.Exec(kSchema1Views); }

void MigrateSchema1(Connection &c) {
  c.Check(sqlite3_create_function(c.Db(), "tdreg_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                  nullptr, Fold, nullptr, nullptr));
  // The rename frees both names for kTables. The root row is copied with the others, so
  // WriteSchema, which inserts its own, cannot be used here.
  c.Exec("ALTER TABLE keys RENAME TO keys_1; ALTER TABLE key_values RENAME TO key_values_1");
  c.Exec(kTables);
  // If the old sequence stood at 9 and the highest key left is 7, the copy alone would leave 7;
  // the update makes it 9, so the next key gets 10.
  c.Exec(kMigration);
  SetVersion(c);
}

}  // namespace hivestore
