// SPDX-License-Identifier: MIT
// Writes TDSETUP's string tables into the file named, as the resource script's string table, for
// the Windows build.
#include <cstdio>

#include "framework/win32/string_table_script.h"
#include "setup_resources.h"

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  FILE *out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  bool written = AfxWriteStringTableScript(kSetupStrings, out);
  return std::fclose(out) == 0 && written ? 0 : 1;
}
