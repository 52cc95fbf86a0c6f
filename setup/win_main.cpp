// SPDX-License-Identifier: MIT
// TDSETUP's entry on Windows: the framework's start-up, then the application's one InitInstance.
#include "setup_app.h"
#include "setup_resources.h"
#include "win_loader.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before the dialog loads the first extension's library.
  TDUseSafeLibrarySearch();
  AfxWinInit(SetupResources());
  // InitInstance runs the dialog modally and returns FALSE, so no message loop follows.
  theApp.InitInstance();
  AfxWinTerm();
  return theApp.m_nExitCode;
}
