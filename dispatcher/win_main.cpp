// TDDISP's run: one file, from the command line to the started program.
#include "tddisp.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpszCmdLine, int) {
  char szExtension[TDDISP_EXTENSION_SIZE];
  char szLibrary[TDDISP_LIBRARY_NAME_SIZE];

  TakePathFromCommandLine(lpszCmdLine);
  // A file that cannot reach the program as the one argument that the library is given is not
  // classified at all.
  if (!IsPathOneArgument(lpszCmdLine)) {
    ShowMessage(hInstance, IDS_UNKNOWN_FILE_TYPE, szLibrary, sizeof szLibrary - 1);
    return -1;
  }
  GetUpperExtension(lpszCmdLine, szExtension);

  UINT uMessage = ReadLibraryName(szExtension, szLibrary);
  if (uMessage != 0) {
    ShowMessage(hInstance, uMessage, szLibrary, sizeof szLibrary - 1);
    return -1;
  }

  // A library that cannot be loaded, or lacks the export, leaves the type unknown.
  HMODULE hModule = LoadLibraryA(szLibrary);
  int nAppType = QueryAppType(hModule, pathBuffer.data());
  if (hModule != NULL) FreeLibrary(hModule);

  if (nAppType == 0) {
    ShowMessage(hInstance, IDS_UNKNOWN_FILE_TYPE, szLibrary, sizeof szLibrary - 1);
    return -1;
  }
  // No program started is a failure to whoever opened the file (xdg-open, a script).
  return LaunchApplication(hInstance, nAppType, lpszCmdLine) ? 0 : -1;
}
