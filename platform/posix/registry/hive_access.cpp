// SPDX-License-Identifier: MIT
#include "hive_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "registry_failure.h"
#include "system_call.h"

namespace hivestore {

namespace {

// Root passes access() whatever the mode, so for root the mode must hold a bit of the kind asked.
bool BitsAllow(mode_t mode, mode_t anyBit) { return geteuid() != 0 || (mode & anyBit) != 0; }

// False when the permissions deny it; any other failure is an error.
bool MayAccess(const std::string &path, int mode) {
  if (Sys([&] { return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS); }) == 0) return true;
  if (errno != EACCES && errno != EROFS && errno != EPERM) FailCall("access", path, errno);
  return false;
}

bool MayWriteDir(const std::string &dir) {
  if (!MayAccess(dir, W_OK | X_OK)) return false;
  if (geteuid() != 0) return true;
  struct stat st;
  if (Sys([&] { return stat(dir.c_str(), &st); }) != 0) FailCall("stat", dir, errno);
  return (st.st_mode & 0222) != 0;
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
bool MayReadHive(mode_t fileMode) { return BitsAllow(fileMode, 0444); }

bool MayWriteHive(const std::string &file, mode_t fileMode) {
  return MayAccess(file, W_OK) && BitsAllow(fileMode, 0222) && MayWriteDir(ParentOf(file));
}

bool MayCreateHive(const std::string &file) {
  std::string dir = ParentOf(file);
  while (!PathExists(dir) && dir != "/" && dir != ".") dir = ParentOf(dir);
  return MayWriteDir(dir);
}

}  // namespace hivestore
