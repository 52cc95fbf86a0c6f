// SPDX-License-Identifier: MIT
#include "executable_file.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

// Classifies a path by stat, then by access, which tests the real user id.
int TDExecutableFileError(const char *path) {
  struct stat st;
  if (stat(path, &st) != 0) return errno;
  return S_ISREG(st.st_mode) && access(path, X_OK) == 0 ? 0 : ENOEXEC;
}
