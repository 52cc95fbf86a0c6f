// SPDX-License-Identifier: MIT
// TakePathFromCommandLine and GetUpperExtension on any command line, under code page 932 and UTF-8.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "tddisp.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

// One code page: the path never grows, the extension fits its 256 bytes (the buffer is exactly that
// size on the heap, so the sanitizer sees a byte written beyond it).
void TakeBoth(const std::string &commandLine, UINT codePage) {
  TDSetCodePage(codePage);
  TakePathFromCommandLine(commandLine.c_str());
  Check(strlen(pathBuffer.data()) <= commandLine.size());

  auto extension = std::make_unique<char[]>(TDDISP_EXTENSION_SIZE);
  GetUpperExtension(commandLine.c_str(), extension.get());
  Check(strlen(extension.get()) < TDDISP_EXTENSION_SIZE);

  if (codePage == CP_UTF8) {
    // No lead bytes: the path is the command line with every double quote dropped, and no
    // lower-case letter is left in the extension.
    std::string unquoted;
    for (char c : commandLine)
      if (c != '"') unquoted += c;
    Check(unquoted == pathBuffer.data());
    for (const char *p = extension.get(); *p; ++p) Check(*p < 'a' || *p > 'z');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The command line is a C string: it ends at the first NUL.
  std::string commandLine(reinterpret_cast<const char *>(data),
                          strnlen(reinterpret_cast<const char *>(data), size));
  TakeBoth(commandLine, 932);
  TakeBoth(commandLine, CP_UTF8);
  return 0;
}
