// SPDX-License-Identifier: MIT
// TDDISP's run: one file, from the command line to the started program.
#include "tddisp.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpszCmdLine, int) {
  // Before any library: the file's own folder is often the current directory.
  TDUseSafeLibrarySearch();
  // Every step up to the command is the plan's, which tdwhich prints as well.
  OpenOutcome outcome = PlanOpen(lpszCmdLine, __argc, __argv);
  // No program started is a failure to whoever opened the file (xdg-open, a script): 255, which
  // Windows reports as it is where it would keep the whole of -1.
  return LaunchApplication(hInstance, outcome) ? 0 : 255;
}
