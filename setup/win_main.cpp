// SPDX-License-Identifier: MIT
// TDSETUP's entry on Windows: the framework's start-up, then the application's one InitInstance.
#include "setup_app.h"
#include "setup_resources.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  AfxWinInit(SetupResources());
  // InitInstance runs the dialog modally and returns FALSE, so no message loop follows.
  theApp.InitInstance();
  AfxWinTerm();
  return 0;
}
