// SPDX-License-Identifier: MIT
// A POSIX file descriptor held by ScopedHandle.
#pragma once

#include <unistd.h>

#include "scoped_handle.h"

struct FdTraits {
  using Handle = int;
  static int Invalid() { return -1; }
  static void Close(int fd) { ::close(fd); }
};
// A file descriptor that is closed when it goes out of scope.
using ScopedFd = ScopedHandle<FdTraits>;
