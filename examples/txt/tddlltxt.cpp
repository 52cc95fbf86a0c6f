// SPDX-License-Identifier: MIT
// TDDLLTXT: tells UTF-8, UTF-16, Shift_JIS and plain text files apart by their first 256 bytes.
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <tddll.h>

#include <cstring>

#include "text_kind.h"

namespace {

constexpr size_t kBytesRead = 256;

const char *const kDescriptions[] = {"UTF-8 Text File", "UTF-16 Text File", "Shift_JIS Text File",
                                     "Plain Text File"};
constexpr int kCount = sizeof kDescriptions / sizeof kDescriptions[0];

}  // namespace

unsigned short WINAPI TDDllGetVersion(void) { return 0x0100; }

int WINAPI TDDllGetAppCount(void) { return kCount; }

int WINAPI TDDllGetAppInfo(int appNumber, char *description) {
  if (appNumber < 1 || appNumber > kCount) {
    strcpy(description, TDDLL_UNKNOWN_TYPE);
    return 0;
  }
  strcpy(description, kDescriptions[appNumber - 1]);
  return 1;
}

#ifdef _WIN32
int WINAPI TDDllGetAppType(const char *path) {
  // The file is read as the system's own libraries read it, and closed before it is looked at.
  OFSTRUCT of;
  HFILE file = OpenFile(path, &of, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return 0;
  unsigned char bytes[kBytesRead];
  UINT got = _lread(file, bytes, sizeof bytes);
  _lclose(file);
  if (got == static_cast<UINT>(HFILE_ERROR)) return 0;
  return ClassifyText(bytes, got);
}
#else
int WINAPI TDDllGetAppType(const char *path) {
  // Non-blocking, so that a FIFO cannot hold the caller; only regular files are classified.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st;
  unsigned char bytes[kBytesRead];
  ssize_t got = -1;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) got = read(fd, bytes, sizeof bytes);
  close(fd);
  if (got < 0) return 0;
  return ClassifyText(bytes, static_cast<size_t>(got));
}
#endif
