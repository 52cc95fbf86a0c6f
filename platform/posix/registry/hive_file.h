// The hive file itself: telling ours from anything else, and making a new one.
#pragma once

#include <sys/stat.h>

#include "hive_place.h"

namespace tdreg {

// Throws ERROR_BADDB unless the file starts as a hive of ours (SQLite, rollback journal,
// our application id and schema version) and is as long as its header says: a zero-length,
// foreign or cut file is never taken over. The file's status, from the same open.
struct stat CheckHiveHeader(const std::string &file);

// Creates the hive (and its directories) when missing. The database is built under a temporary
// name and linked into place, so a concurrent creator wins or loses whole and no existing file is
// ever replaced.
void CreateHive(const HivePlace &place);

// fsync of a file, and of a directory after a name in it changed.
void SyncFile(const std::string &file);
void SyncDir(const std::string &dir);

}  // namespace tdreg
