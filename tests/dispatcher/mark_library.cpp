// SPDX-License-Identifier: MIT
// An extension library that leaves a mark when it is loaded: its constructor creates the file named
// by TDTEST_LIBRARY_MARK. Every file is type 1.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "scoped_fd.h"
#include "tddll.h"

__attribute__((constructor)) static void LeaveMark(void) {
  const char *mark = getenv("TDTEST_LIBRARY_MARK");
  ScopedFd fd(mark ? open(mark, O_WRONLY | O_CREAT, 0600) : -1);
}

extern "C" int WINAPI TDDllGetAppType(const char *) { return 1; }
