// SPDX-License-Identifier: MIT
// The system code page: taken once from the locale's charset, unless a test pinned one.
#include "code_page.h"

#include <langinfo.h>
#include <strings.h>
#include <wchar.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "win_text.h"

namespace {

constexpr UINT kShiftJis = 932;

std::atomic<UINT> pinnedCodePage{0};

struct LocaleCodePage {
  UINT number;
  std::string charset;
};

// Windows numbers for the charsets a Linux locale names; 0 for one Windows has no number for.
// The C locale's ASCII counts as UTF-8, of which it is a part, so that the Japanese texts reach
// a terminal whole rather than as question marks.
UINT NumberOfCharset(const char *charset) {
  static const struct {
    const char *charset;
    UINT number;
  } known[] = {{"SHIFT_JIS", kShiftJis},   {"SJIS", kShiftJis}, {"CP932", kShiftJis},
               {"WINDOWS-31J", kShiftJis}, {"UTF-8", CP_UTF8},  {"ANSI_X3.4-1968", CP_UTF8},
               {"EUC-JP", 20932}};
  for (const auto &entry : known) {
    if (strcasecmp(charset, entry.charset) == 0) return entry.number;
  }
  unsigned part = 0;
  char rest = 0;
  if (sscanf(charset, "ISO-8859-%u%c", &part, &rest) == 1 && part >= 1 && part <= 16) {
    return 28590 + part;
  }
  return 0;
}

// Read at first use, after the program has set its locale.
const LocaleCodePage &LocalePage() {
  static const LocaleCodePage page = [] {
    const char *charset = nl_langinfo(CODESET);
    return LocaleCodePage{NumberOfCharset(charset), charset};
  }();
  return page;
}

}  // namespace

UINT WINAPI GetACP(void) {
  UINT pinned = pinnedCodePage.load();
  return pinned != 0 ? pinned : LocalePage().number;
}

void TDSetCodePage(UINT codePage) { pinnedCodePage.store(codePage); }

std::string TDCodePageCharset() {
  UINT codePage = GetACP();
  if (codePage == kShiftJis) return "CP932";
  if (codePage == CP_UTF8) return "UTF-8";
  if (pinnedCodePage.load() != 0) return "CP" + std::to_string(codePage);
  return LocalePage().charset;
}

BOOL WINAPI IsDBCSLeadByte(BYTE testChar) {
  UINT codePage = GetACP();
  if (codePage == kShiftJis) {
    return (testChar >= 0x81 && testChar <= 0x9F) || (testChar >= 0xE0 && testChar <= 0xFC);
  }
  // No byte of UTF-8 is a lead byte in this sense: every byte of a multibyte character is >= 0x80.
  if (codePage == CP_UTF8 || LocalePage().number == CP_UTF8) return FALSE;
  // Any other multibyte locale: a byte that starts a character it does not complete.
  mbstate_t state{};
  char byte = static_cast<char>(testChar);
  return mbrlen(&byte, 1, &state) == static_cast<size_t>(-2);
}
