// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run_program.h"
#include "temp_dir.h"
#include "test_env.h"

namespace {

// Runs the tdmain_probe program and compares its whole output under two locales: the command line,
// the code page and a katakana word, whose bytes must change along with the code page. A second
// test checks the exit status.
TEST(WinMainEntry, HandsWinMainTheRebuiltLineUnderTheLocalesCodePage) {
  tdtest::RunOptions utf8;
  utf8.env["LC_ALL"] = "C.UTF-8";
  tdtest::RunResult r = tdtest::Run(tdtest::BuiltProgram("tdmain_probe"),
                                    {"/home/me/My Documents/memo.doc", "x"}, utf8);
  EXPECT_EQ(r.exitCode, 0);
  // The argument with a blank comes back in quotes and the plain one bare.
  EXPECT_EQ(r.out, "[\"/home/me/My Documents/memo.doc\" x] 10 65001 メモ\n");

  // A Shift_JIS locale of the test's own: the entry must set the locale before anything is
  // converted.
  tdtest::TempDir locales;
  if (!tdtest::MakeLocale(locales, "ja_JP.SJIS", "ja_JP", "SHIFT_JIS"))
    GTEST_SKIP() << "localedef could not make ja_JP.SJIS";
  tdtest::RunOptions shiftJis;
  shiftJis.env["LOCPATH"] = locales.Path();
  shiftJis.env["LC_ALL"] = "ja_JP.SJIS";
  r = tdtest::Run(tdtest::BuiltProgram("tdmain_probe"), {}, shiftJis);
  EXPECT_EQ(r.exitCode, 0);
  // These four bytes are メモ in Shift_JIS.
  EXPECT_EQ(r.out, "[] 10 932 \x83\x81\x83\x82\n");
}

TEST(WinMainEntry, ExitsWithWinMainsResult) {
  // A POSIX parent sees only the low eight bits of an exit status, so a result of -1 would also
  // arrive as 255.
  EXPECT_EQ(tdtest::Run(tdtest::BuiltProgram("tdmain_probe"), {"fail"}).exitCode, 255);
}

}  // namespace
