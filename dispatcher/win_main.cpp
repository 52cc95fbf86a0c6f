// SPDX-License-Identifier: MIT
// TDDISP's run: one file, from the command line to the started program.
#include "tddisp.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpszCmdLine, int) {
  char szExtension[TDDISP_EXTENSION_SIZE];
  char szLibrary[TDDISP_LIBRARY_NAME_SIZE];

  TakePathFromCommandLine(lpszCmdLine);
  // A file that cannot reach the program as the one argument that the library is given is not
  // classified at all. The box names the file as it was given, quotes and all.
  // Started from the shell, tddisp takes one file: two arguments whose quotes pair up across the
  // blank that joins them would rebuild into the quoted path of a third file.
  if ((__argv != NULL && __argc != 2) || !IsPathOneArgument(lpszCmdLine)) {
    LPCSTR lpszGiven = __argc == 2 ? __argv[1] : "";
    ShowFileMessage(hInstance, IDS_UNKNOWN_FILE_TYPE, szLibrary, sizeof szLibrary - 1, lpszGiven,
                    RefusalHint(__argc - 1, lpszGiven), NULL);
    return 255;
  }
  GetUpperExtension(lpszCmdLine, szExtension);

  UINT uMessage = ReadLibraryName(szExtension, szLibrary);
  if (uMessage != 0) {
    UINT uHint = StoreHint(uMessage == IDS_REGISTRY_OPEN_FAILED ? IDS_HINT_SET_UP_MACHINE
                                                                : IDS_HINT_NO_LIBRARY);
    ShowFileMessage(hInstance, uMessage, szLibrary, sizeof szLibrary - 1, pathBuffer.data(), uHint,
                    NULL);
    return 255;
  }

  // A library that cannot be loaded, or lacks the export, leaves the type unknown.
  HMODULE hModule = LoadLibraryA(szLibrary);
  int nAppType = QueryAppType(hModule, pathBuffer.data());
  // Asked only for a hint: a library that gave a type serves.
  BOOL bLibraryServes = nAppType != 0 || LibraryServes(hModule);
  if (hModule != NULL) FreeLibrary(hModule);

  if (nAppType == 0) {
    // The library's name is the detail of a hint; the message then takes its buffer.
    std::string detail;
    UINT uHint = UnknownTypeHint(bLibraryServes, szLibrary, detail);
    ShowFileMessage(hInstance, IDS_UNKNOWN_FILE_TYPE, szLibrary, sizeof szLibrary - 1,
                    pathBuffer.data(), uHint, detail.c_str());
    return 255;
  }
  // No program started is a failure to whoever opened the file (xdg-open, a script): 255, which
  // Windows reports as it is where it would keep the whole of -1.
  return LaunchApplication(hInstance, nAppType, lpszCmdLine) ? 0 : 255;
}
