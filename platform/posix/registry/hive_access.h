// SPDX-License-Identifier: MIT
// Access rights of a hive are the permissions of its file and directory. Root passes every
// access() test, so for euid 0 a file or directory also needs one permission bit of the kind
// asked: a hive made read-only with chmod is read-only for root too.
#pragma once

#include <sys/types.h>

#include <string>

namespace hivestore {

// False when there is no such file; a failure other than that is an error.
bool PathExists(const std::string &path);

// The directory holding a path: "." for a bare name, "/" for a name at the top.
std::string ParentOf(const std::string &path);

// A hive file that has been opened for reading, with this mode, may be read. A false answer of
// these three notes the path and the reason.
bool MayReadHive(const std::string &file, mode_t fileMode);

// An existing hive, with this mode, may be written when its file and its directory (for the
// journal) may be.
bool MayWriteHive(const std::string &file, mode_t fileMode);

// A missing hive may be created when the nearest existing directory above it may be written.
bool MayCreateHive(const std::string &file);

}  // namespace hivestore
