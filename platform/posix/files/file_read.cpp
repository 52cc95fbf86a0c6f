// SPDX-License-Identifier: MIT
// Reading the first bytes of a regular file, with writers held off by an advisory lock.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "scoped_fd.h"
#include "win_file.h"

namespace {

DWORD ErrorOf(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ERROR_PATH_NOT_FOUND;
    case EWOULDBLOCK:
      return ERROR_SHARING_VIOLATION;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EIO:
      return ERROR_READ_FAULT;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

HFILE Fail(LPOFSTRUCT of, DWORD code) {
  of->nErrCode = static_cast<WORD>(code);
  SetLastError(code);
  return HFILE_ERROR;
}

bool IsRegularFile(const struct stat &st) { return S_ISREG(st.st_mode); }

bool IsConflict(int error) { return error == EWOULDBLOCK || error == EACCES; }

// A shared lock of both kinds, so that a writer meets it whether it locks with flock or with
// fcntl; an exclusive lock of either kind held by someone else refuses us. A file system that
// offers no locks of a kind is read without that lock.
int LockShared(int fd) {
  if (flock(fd, LOCK_SH | LOCK_NB) != 0 && IsConflict(errno)) return EWOULDBLOCK;
  struct flock range {};
  range.l_type = F_RDLCK;
  range.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_SETLK, &range) != 0 && IsConflict(errno)) return EWOULDBLOCK;
  return 0;
}

}  // namespace

HFILE WINAPI OpenFile(LPCSTR fileName, LPOFSTRUCT reOpenBuff, UINT style) {
  memset(reOpenBuff, 0, sizeof *reOpenBuff);
  reOpenBuff->cBytes = sizeof *reOpenBuff;
  strncpy(reOpenBuff->szPathName, fileName, OFS_MAXPATHNAME - 1);
  if ((style & ~static_cast<UINT>(OF_SHARE_DENY_WRITE)) != OF_READ) {
    return Fail(reOpenBuff, ERROR_INVALID_PARAMETER);
  }

  // Looked at before opening, so that opening never reaches a device or a FIFO.
  struct stat st;
  if (stat(fileName, &st) != 0) return Fail(reOpenBuff, ErrorOf(errno));
  if (!IsRegularFile(st)) return Fail(reOpenBuff, ERROR_ACCESS_DENIED);

  // O_NONBLOCK covers a FIFO swapped in after the look; it changes nothing for a regular file.
  ScopedFd fd(open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) return Fail(reOpenBuff, ErrorOf(errno));
  int error = 0;
  if (fstat(fd.Get(), &st) != 0) {
    error = errno;
  } else if (!IsRegularFile(st)) {
    error = EACCES;
  } else if ((style & OF_SHARE_DENY_WRITE) != 0) {
    error = LockShared(fd.Get());
  }
  if (error != 0) return Fail(reOpenBuff, ErrorOf(error));
  return fd.Release();
}

UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT count) {
  auto *out = static_cast<char *>(buffer);
  UINT total = 0;
  while (total < count) {
    ssize_t got = read(file, out + total, count - total);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      SetLastError(ErrorOf(errno));
      return static_cast<UINT>(HFILE_ERROR);
    }
    total += static_cast<UINT>(got);
  }
  return total;
}

HFILE WINAPI _lclose(HFILE file) {
  if (close(file) != 0 && errno != EINTR) {
    SetLastError(ErrorOf(errno));
    return HFILE_ERROR;
  }
  return 0;
}
