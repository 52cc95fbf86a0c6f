// SPDX-License-Identifier: MIT
// An extension library that lacks TDDllGetAppType.
#include "tddll.h"

extern "C" unsigned short WINAPI TDDllGetVersion(void) { return 0x0100; }
