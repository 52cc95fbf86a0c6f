// SPDX-License-Identifier: MIT
#include "string_table_script.h"

#include <string>

namespace {

// A text as a resource script's string literal: quotes doubled, line breaks as \n, backslashes
// doubled.
std::string ScriptLiteral(const char *text) {
  std::string literal = "\"";
  for (const char *p = text; *p; ++p) {
    // Only ASCII characters are escaped; the bytes of a longer UTF-8 character are all 0x80 or
    // above and pass unchanged.
    switch (*p) {
      case '"':
        literal += "\"\"";
        break;
      case '\\':
        literal += "\\\\";
        break;
      case '\n':
        literal += "\\n";
        break;
      default:
        literal += *p;
    }
  }
  return literal + "\"";
}

}  // namespace

bool AfxWriteStringTableScript(const TDResources &resources, FILE *out) {
  std::fprintf(out, "#pragma code_page(65001)\n");
  for (size_t t = 0; t < resources.count; ++t) {
    const TDStringTable &table = resources.tables[t];
    // A LANGID splits into its low 10 bits and the rest: 0x0411 gives "LANGUAGE 17, 1".
    std::fprintf(out, "LANGUAGE %u, %u\nSTRINGTABLE\nBEGIN\n", PRIMARYLANGID(table.language),
                 SUBLANGID(table.language));
    for (size_t i = 0; i < table.count; ++i) {
      std::fprintf(out, "  %u, %s\n", table.strings[i].id,
                   ScriptLiteral(table.strings[i].text).c_str());
    }
    std::fprintf(out, "END\n");
  }
  // Flushing first brings out a write error still waiting in the buffer; ferror reports those of
  // the earlier prints.
  return std::fflush(out) == 0 && !std::ferror(out);
}
