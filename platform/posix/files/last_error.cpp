// SPDX-License-Identifier: MIT
// The last error, one per thread as on Windows.
#include "win_types.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD WINAPI GetLastError(void) { return lastError; }

void WINAPI SetLastError(DWORD code) { lastError = code; }
