// SPDX-License-Identifier: MIT
// TDSETUP's entry on Windows: the run, with no arguments of its own.
#include "setup_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunSetup(); }
