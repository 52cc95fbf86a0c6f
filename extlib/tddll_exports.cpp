// SPDX-License-Identifier: MIT
// The four exports, the same in every library; only kTDDllLibrary differs.
#include "tddll_library.h"
#include "win_file.h"
#include "win_text.h"

namespace {
constexpr WORD kApiVersion = 0x0100;
}

unsigned short WINAPI TDDllGetVersion(void) { return kApiVersion; }

int WINAPI TDDllGetAppCount(void) { return static_cast<int>(kTDDllLibrary.descriptions.size()); }

int WINAPI TDDllGetAppInfo(int appNumber, char *description) {
  if (appNumber >= 1 && appNumber <= TDDllGetAppCount()) {
    lstrcpyA(description, kTDDllLibrary.descriptions[static_cast<size_t>(appNumber - 1)]);
    return 1;
  }
  lstrcpyA(description, TDDLL_UNKNOWN_TYPE);
  return 0;
}

int WINAPI TDDllGetAppType(const char *path) {
  OFSTRUCT of;
#ifdef _WIN32
  HFILE file = TDOpenFileToRead(path, &of);
#else
  HFILE file = OpenFile(path, &of, OF_READ | OF_SHARE_DENY_WRITE);
#endif
  if (file == HFILE_ERROR) return 0;
  BYTE bytes[kTDDllHeaderLimit];
  UINT count = _lread(file, bytes, kTDDllLibrary.headerSize);
  // Closed before any byte is looked at, so that writers are held off no longer than needed.
  _lclose(file);
  if (count == static_cast<UINT>(HFILE_ERROR)) count = 0;
  return kTDDllLibrary.headerTest(TDDllHeader(bytes, count));
}
