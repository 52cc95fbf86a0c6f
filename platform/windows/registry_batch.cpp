// SPDX-License-Identifier: MIT
// The batch and the failure text over the system's registry, which has neither: each change
// lands when it is made, in the order it is made.
#include "win_registry.h"

LONG WINAPI TDRegBeginBatch(void) { return ERROR_SUCCESS; }

LONG WINAPI TDRegEndBatch(BOOL) { return ERROR_SUCCESS; }

// The registry calls return their code and leave the last error alone, so the code says all.
LPCSTR WINAPI TDRegLastFailureText(void) { return ""; }
