// SPDX-License-Identifier: MIT
// One library's TDDllGetAppType on any first bytes: the input becomes the content of an in-memory
// file, reached by a path, and the type must be 0 or one of the library's.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tddll.h"

namespace {

struct MemoryFile {
  MemoryFile() : fd(memfd_create("tdfuzz", 0)), path("/proc/self/fd/" + std::to_string(fd)) {
    if (fd < 0) abort();
  }
  int fd;
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static MemoryFile file;
  if (ftruncate(file.fd, 0) != 0) abort();
  if (size && pwrite(file.fd, data, size, 0) != static_cast<ssize_t>(size)) abort();
  int type = TDDllGetAppType(file.path.c_str());
  if (type < 0 || type > TDDllGetAppCount()) abort();
  return 0;
}
