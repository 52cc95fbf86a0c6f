// The hive file itself: telling ours from anything else, and making a new one.
#pragma once

#include <sys/types.h>

#include "hive_place.h"

namespace tdreg {

// Throws ERROR_BADDB unless the file starts as a hive of ours (SQLite, rollback journal,
// our application id and schema version): a zero-length or foreign file is never taken over.
// The file's mode, from the same open.
mode_t checkHiveHeader(const std::string &file);

// Creates the hive (and its directories) when missing. The database is built under a temporary
// name and linked into place, so a concurrent creator wins or loses whole and no existing file is
// ever replaced.
void createHive(const HivePlace &place);

}  // namespace tdreg
