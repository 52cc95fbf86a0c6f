/*
 * Answers whether a hive may be read or written from the permissions on disk, without opening it.
 * Both questions end in permitted, which combines the effective user's access with the mode bits.
 * The write test also climbs the path, since a hive that does not exist yet depends on the
 * directory that would receive it.
 */
#include "hive_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tdreg {

namespace {

// access() for the effective user, with the permission bit that root needs as well.
bool permitted(const std::string &path, int mode, mode_t anyBit) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  if (faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) != 0) return false;
  return geteuid() != 0 || (st.st_mode & anyBit) != 0;
}

bool mayWriteDir(const std::string &dir) { return permitted(dir, W_OK | X_OK, 0222); }

std::string parentOf(const std::string &path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool pathExists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool mayReadHive(const std::string &file) { return permitted(file, R_OK, 0444); }

bool mayWriteHive(const std::string &file) {
  if (pathExists(file)) return permitted(file, W_OK, 0222) && mayWriteDir(parentOf(file));
  // For /a/b/c/user.hive where only /a exists, dir goes from /a/b/c to /a/b to /a, and /a is
  // tested.
  std::string dir = parentOf(file);
  while (!pathExists(dir) && dir != "/" && dir != ".") dir = parentOf(dir);
  return mayWriteDir(dir);
}

}  // namespace tdreg
