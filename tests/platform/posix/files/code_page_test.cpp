// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pinned_code_page.h"
#include "temp_dir.h"
#include "test_env.h"

namespace {

// The lead bytes of the current code page as ranges, such as "81-9F,E0-FC".
std::string LeadRanges() {
  std::string out;
  for (int b = 0; b < 256; ++b) {
    if (!IsDBCSLeadByte(static_cast<BYTE>(b))) continue;
    int last = b;
    while (last + 1 < 256 && IsDBCSLeadByte(static_cast<BYTE>(last + 1))) ++last;
    char range[16];
    snprintf(range, sizeof range, "%s%02X-%02X", out.empty() ? "" : ",", b, last);
    out += range;
    b = last;
  }
  return out;
}

TEST(CodePage, PinnedCodePageSetsTheLeadBytes) {
  {
    PinnedCodePage pin(932);
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(LeadRanges(), "81-9F,E0-FC");
    for (BYTE b : {0x80, 0xA0, 0xDF, 0xFD}) EXPECT_FALSE(IsDBCSLeadByte(b)) << int(b);
    for (BYTE b : {0x81, 0x9F, 0xE0, 0xFC}) EXPECT_TRUE(IsDBCSLeadByte(b)) << int(b);
  }
  PinnedCodePage pin(CP_UTF8);
  EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
  EXPECT_EQ(LeadRanges(), "");
}

// Locales compiled into a directory of the test's own, so that no system-wide locale is needed.
class LocaleCodePage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new tdtest::TempDir;
    for (const char *charmap : {"SHIFT_JIS", "EUC-JP"}) {
      tdtest::MakeLocale(*dir_, std::string("ja_JP.") + charmap, "ja_JP", charmap);
    }
    tdtest::MakeLocale(*dir_, "en_US.ISO-8859-1", "en_US", "ISO-8859-1");
  }
  static void TearDownTestSuite() { delete dir_; }

  // In a child, since the code page is taken from the locale once: sets the locale, optionally
  // pins a code page, and matches what report gives against expected.
  static void ExpectInLocale(const std::string &locale, UINT pin, std::string (*report)(),
                             const std::string &expected) {
    bool builtIn = locale == "C" || locale == "C.UTF-8";
    if (!builtIn && access(dir_->File(locale).c_str(), F_OK) != 0) {
      GTEST_SKIP() << "localedef could not make " << locale;
    }
    EXPECT_EXIT(
        {
          setenv("LOCPATH", dir_->Path().c_str(), 1);
          if (setlocale(LC_ALL, locale.c_str()) == nullptr) _exit(2);
          TDSetCodePage(pin);
          fprintf(stderr, "[%s]", report().c_str());
          _exit(0);
        },
        testing::ExitedWithCode(0), "\\[" + expected + "\\]");
  }

  static void ExpectCodePage(const std::string &locale, UINT pin, const std::string &expected) {
    ExpectInLocale(
        locale, pin, [] { return std::to_string(GetACP()) + " " + LeadRanges(); }, expected);
  }

  static tdtest::TempDir *dir_;
};
tdtest::TempDir *LocaleCodePage::dir_ = nullptr;

TEST_F(LocaleCodePage, ShiftJisLocaleIs932) {
  ExpectCodePage("ja_JP.SHIFT_JIS", 0, "932 81-9F,E0-FC");
}
TEST_F(LocaleCodePage, Utf8LocaleHasNoLeadBytes) { ExpectCodePage("C.UTF-8", 0, "65001 "); }
TEST_F(LocaleCodePage, CLocaleIsTakenAsUtf8) { ExpectCodePage("C", 0, "65001 "); }
// Not the lead bytes of 932: SS2, SS3 and the two-byte range (glibc also counts A0 as a lead byte).
TEST_F(LocaleCodePage, EucJpLeadBytesComeFromTheLocale) {
  ExpectCodePage("ja_JP.EUC-JP", 0, "20932 8E-8F,A[01]-FE");
}
TEST_F(LocaleCodePage, SingleByteLocaleHasNoLeadBytes) {
  ExpectCodePage("en_US.ISO-8859-1", 0, "28591 ");
}
TEST_F(LocaleCodePage, PinnedCodePageWinsOverTheLocale) {
  ExpectCodePage("C.UTF-8", 932, "932 81-9F,E0-FC");
}

// e9 is é in ISO-8859-1 and no character by itself in UTF-8.
std::string UpperOfLatinText() {
  char text[] = "a\xE9";
  CharUpperA(text);
  char hex[8];
  snprintf(hex, sizeof hex, "%02X%02X", static_cast<BYTE>(text[0]), static_cast<BYTE>(text[1]));
  return hex;
}

TEST_F(LocaleCodePage, UpperCasesByTheLocalesRules) {
  ExpectInLocale("en_US.ISO-8859-1", 0, UpperOfLatinText, "41C9");
  ExpectInLocale("C.UTF-8", 0, UpperOfLatinText, "41E9");
}

}  // namespace
