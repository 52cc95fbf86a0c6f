// SPDX-License-Identifier: MIT
// Writes a program's string tables (TANDREL_STRING_RESOURCES, TDProgramResources or another
// TDResources) as a resource script, one STRINGTABLE per language, so that the Windows build
// carries the texts of the same sources as the Linux one.
#include <cstdio>
#include <string>

#include "win_message.h"

extern const TDResources TANDREL_STRING_RESOURCES;

namespace {

// A resource script's string literal: quotes doubled, backslashes and line breaks escaped.
std::string Quoted(const char *text) {
  std::string out = "\"";
  for (const char *p = text; *p != '\0'; ++p) {
    if (*p == '"')
      out += "\"\"";
    else if (*p == '\\')
      out += "\\\\";
    else if (*p == '\n')
      out += "\\n";
    else
      out += *p;
  }
  return out + '"';
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  std::string script = "#pragma code_page(65001)\n";
  for (size_t t = 0; t < TANDREL_STRING_RESOURCES.count; ++t) {
    const TDStringTable &table = TANDREL_STRING_RESOURCES.tables[t];
    script += "\nLANGUAGE " + std::to_string(PRIMARYLANGID(table.language)) + ", " +
              std::to_string(table.language >> 10) + "\nSTRINGTABLE\nBEGIN\n";
    for (size_t i = 0; i < table.count; ++i)
      script +=
          "  " + std::to_string(table.strings[i].id) + ", " + Quoted(table.strings[i].text) + "\n";
    script += "END\n";
  }
  FILE *out = fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  bool written = fwrite(script.data(), 1, script.size(), out) == script.size();
  return fclose(out) == 0 && written ? 0 : 1;
}
