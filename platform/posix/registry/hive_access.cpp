// SPDX-License-Identifier: MIT
#include "hive_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "registry_failure.h"
#include "system_call.h"

namespace hivestore {

namespace {

// Root passes access() whatever the mode, so for root the mode must hold a bit of the kind asked.
// A refusal is noted with its reason, naming the path.
bool BitsAllow(const std::string &path, mode_t mode, mode_t anyBit, const char *kind) {
  if (geteuid() != 0 || (mode & anyBit) != 0) return true;
  char octal[8];
  snprintf(octal, sizeof octal, "%04o", unsigned(mode & 07777));
  NoteFailure(path + " may not be " + kind + ": its mode " + octal + " allows it no one");
  return false;
}

// False when the permissions deny it, noted with the system's reason; any other failure is an
// error.
bool MayAccess(const std::string &path, int mode) {
  if (Sys([&] { return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS); }) == 0) return true;
  if (errno != EACCES && errno != EROFS && errno != EPERM) FailCall("access", path, errno);
  NoteFailure(path + " may not be written: " + SystemText(errno));
  return false;
}

bool MayWriteDir(const std::string &dir) {
  if (!MayAccess(dir, W_OK | X_OK)) return false;
  if (geteuid() != 0) return true;
  struct stat st;
  if (Sys([&] { return stat(dir.c_str(), &st); }) != 0) FailCall("stat", dir, errno);
  return BitsAllow(dir, st.st_mode, 0222, "written");
}

}  // namespace

std::string ParentOf(const std::string &path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool PathExists(const std::string &path) {
  struct stat st;
  if (Sys([&] { return stat(path.c_str(), &st); }) == 0) return true;
  if (errno != ENOENT && errno != ENOTDIR) FailCall("stat", path, errno);
  return false;
}

// The open itself has been the access test.
bool MayReadHive(const std::string &file, mode_t fileMode) {
  return BitsAllow(file, fileMode, 0444, "read");
}

bool MayWriteHive(const std::string &file, mode_t fileMode) {
  return MayAccess(file, W_OK) && BitsAllow(file, fileMode, 0222, "written") &&
         MayWriteDir(ParentOf(file));
}

bool MayCreateHive(const std::string &file) {
  std::string dir = ParentOf(file);
  while (!PathExists(dir) && dir != "/" && dir != ".") dir = ParentOf(dir);
  return MayWriteDir(dir);
}

}  // namespace hivestore
