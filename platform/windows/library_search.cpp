// SPDX-License-Identifier: MIT
#include "win_loader.h"

void WINAPI TDUseSafeLibrarySearch(void) {
  // The system's default search looks in the current directory, which is often the folder of the
  // file being opened, and in PATH. SetDllDirectoryA("") would take out the current directory
  // alone, but Wine keeps searching it.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}
