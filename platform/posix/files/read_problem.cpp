// SPDX-License-Identifier: MIT
// Why a file cannot be read, in the system's words, for a message that names it.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "scoped_fd.h"
#include "win_file.h"

namespace {

BOOL Report(const char *reason, LPSTR buffer, DWORD size) {
  if (size == 0) return TRUE;
  strncpy(buffer, reason, size - 1);
  buffer[size - 1] = '\0';
  return TRUE;
}

}  // namespace

BOOL WINAPI TDGetReadProblem(LPCSTR path, LPSTR reason, DWORD size) {
  // The same looks as OpenFile's, so that a file it refuses is never called readable here.
  struct stat st;
  if (stat(path, &st) != 0) return Report(strerror(errno), reason, size);
  if (S_ISDIR(st.st_mode)) return Report(strerror(EISDIR), reason, size);
  if (!S_ISREG(st.st_mode)) return Report("Not a regular file", reason, size);
  ScopedFd fd(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) return Report(strerror(errno), reason, size);
  if (size > 0) reason[0] = '\0';
  return FALSE;
}
