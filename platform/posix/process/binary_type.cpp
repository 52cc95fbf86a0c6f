// SPDX-License-Identifier: MIT
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "executable_file.h"
#include "scoped_fd.h"
#include "win_process.h"

namespace {

// An ELF object or a "#!" script: what execve runs.
bool StartsAsExecutable(const char *path) {
  ScopedFd fd(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return false;
  char head[4];
  ssize_t n = read(fd.Get(), head, sizeof head);
  return (n == 4 && memcmp(head, "\177ELF", 4) == 0) || (n >= 2 && memcmp(head, "#!", 2) == 0);
}

}  // namespace

BOOL WINAPI GetBinaryTypeA(LPCSTR applicationName, LPDWORD binaryType) {
  if (!applicationName || !binaryType) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The file kind is checked before the open, so a FIFO or device is never opened.
  int error = TDExecutableFileError(applicationName);
  if (error == 0 && !StartsAsExecutable(applicationName)) error = ENOEXEC;
  if (error != 0) {
    SetLastError(error == ENOEXEC  ? ERROR_BAD_FORMAT
                 : error == EACCES ? ERROR_ACCESS_DENIED
                                   : ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  *binaryType = SCS_32BIT_BINARY;
  return TRUE;
}
