// Access rights of a hive are the permissions of its file and directory. Root passes every
// access() test, so for euid 0 a file or directory also needs one permission bit of the kind
// asked: a hive made read-only with chmod is read-only for root too.
#pragma once

#include <string>

namespace tdreg {

bool pathExists(const std::string &path);

// The hive file exists and may be read.
bool mayReadHive(const std::string &file);

// An existing hive may be written when its file and its directory (for the journal) may be;
// a missing one when the nearest existing directory above it may be, so it can be created.
bool mayWriteHive(const std::string &file);

}  // namespace tdreg
