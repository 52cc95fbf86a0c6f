// SPDX-License-Identifier: MIT
// Starts Wine's desktop: it keeps the display of the program that starts it, so that this program,
// run on the run's display first, puts it there before a program without one needs it.
#include <windows.h>

int main(void) { return GetDesktopWindow() ? 0 : 1; }
