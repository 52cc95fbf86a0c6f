// SPDX-License-Identifier: MIT
// TDSplitCommandLine: any text splits without fault, and arguments quoted by the Windows rules
// split back into exactly those arguments.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string bytes(reinterpret_cast<const char *>(data), size);

  // The raw input up to its first NUL, as a command line.
  std::vector<std::string> raw = TDSplitCommandLine(bytes.c_str());
  for (const std::string &arg : raw)
    if (arg.size() > bytes.size()) abort();

  // The input cut at its NULs into arguments, quoted and joined by blanks, reads back as they were.
  std::vector<std::string> args;
  std::string commandLine;
  size_t start = 0;
  for (;;) {
    size_t end = bytes.find('\0', start);
    args.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    commandLine += (start ? " " : "") + TDQuoteArgument(args.back());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (TDSplitCommandLine(commandLine.c_str()) != args) abort();
  return 0;
}
