// SPDX-License-Identifier: MIT
// The hive file itself: telling ours (and its schema) from anything else, and its tables.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "scoped_fd.h"
#include "sqlite_db.h"

namespace hivestore {

// The first bytes of a file that tell a hive.
inline constexpr size_t kHiveHeaderSize = 100;

// The schema of a hive from its first kHiveHeaderSize bytes (fewer: a cut file) and its size:
// 1 (names compared by SQLite's NOCASE) or kHiveSchemaVersion. Throws ERROR_BADDB unless the file
// starts as a hive of ours (SQLite, rollback journal, our application id) and is as long as its
// header says, so a zero-length, foreign or cut file is never taken over;
// ERROR_UNKNOWN_REVISION for a schema newer than ours.
uint32_t HiveSchema(const unsigned char *header, size_t headerSize, off_t fileSize);

// As HiveSchema, for the file of that name: a refusal names it.
uint32_t FileSchema(const std::string &file, const unsigned char *header, size_t headerSize,
                    off_t fileSize);

struct HiveHeader {
  ScopedFd fd;  // the file checked, open for reading: what is read is read through it
  struct stat status;
  uint32_t schema;
};
// Opens the file once (a hive's name is resolved by HiveTarget first; the open follows no link
// and does not wait on a FIFO), and checks its header: its status, from the same open.
HiveHeader CheckHiveHeader(const std::string &file);

// Builds the tables of an empty hive.
void WriteSchema(Connection &c);
// Makes a reader of a schema-1 hive see the current tables (views over the old ones).
void ViewSchema1(Connection &c);
// Turns a schema-1 hive into the current schema, inside the caller's transaction.
void MigrateSchema1(Connection &c);

}  // namespace hivestore
