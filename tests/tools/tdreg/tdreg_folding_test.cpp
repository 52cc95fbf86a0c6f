// SPDX-License-Identifier: MIT
// One name folds one way in tdreg, tddisp and tdwhich under one locale: the rows that tdreg writes
// for an extension are the ones that tddisp and tdwhich find for a file of it, and names that the
// locale's code page keeps apart stay apart in all three.
#include <filesystem>

#include "store_names.h"
#include "tdreg_fixture.h"
#include "test_env.h"

namespace tdregtest {
namespace {

struct FoldingCase {
  const char *name;
  const char *locale;
  std::string written;  // the extension as tdreg writes its rows
  std::string opened;   // the extension of the file that tddisp and tdwhich are given
  bool oneName;         // whether the two extensions name the same rows
};

const FoldingCase kFoldingCases[] = {
    // ア (83 41) and ヂ (83 61): a second byte is no letter.
    {"ShiftJisSecondBytesStayApart", "ja_JP.SJIS", "\x83\x41", "\x83\x61", false},
    {"ShiftJisRowIsFoundAsWritten", "ja_JP.SJIS", "\x83\x61", "\x83\x61", true},
    {"ShiftJisLettersBesideThemFold", "ja_JP.SJIS", "\x83\x61z", "\x83\x61Z", true},
    {"Utf8LettersFold", "C.UTF-8", "doc", "DOC", true},
    {"Utf8KatakanaStayApart", "C.UTF-8", "ア", "ヂ", false},
    {"Utf8AccentedLettersStayApart", "C.UTF-8", "é", "É", false},
};

void PrintTo(const FoldingCase &c, std::ostream *out) { *out << c.name; }

class FoldingTest : public TdregTest, public testing::WithParamInterface<FoldingCase> {
 protected:
  tdtest::RunResult RunIn(const std::string &program, const std::vector<std::string> &args) {
    tdtest::RunOptions options = StoreOptions();
    options.env["LOCPATH"] = locales_.Path();
    options.env["LC_ALL"] = GetParam().locale;
    return tdtest::Run(tdtest::BuiltProgram(program), args, options);
  }
  void ExpectDone(const std::vector<std::string> &args) {
    auto r = RunIn("tdreg", args);
    EXPECT_EQ(r.exitCode, 0) << testing::PrintToString(args) << ": " << r.err;
  }

  tdtest::TempDir locales_;
};

TEST_P(FoldingTest, TdregTddispAndTdwhichAgree) {
  const FoldingCase &c = GetParam();
  if (std::string(c.locale) == "ja_JP.SJIS" &&
      !tdtest::MakeLocale(locales_, "ja_JP.SJIS", "ja_JP", "SHIFT_JIS"))
    GTEST_FAIL() << "localedef could not make ja_JP.SJIS";
  const std::string recorder = dir_.Recorder("editor");
  ExpectDone({"set", tdtest::kTdregLibraryKey, c.written, "TDTESTLIB"});
  ExpectDone({"set", tdtest::TdregExtensionKey(c.written), tdtest::AppValueName(1), recorder});

  // tdreg writes the other name as the same row, or as a second one.
  ExpectDone({"set", "HKLM\\SOFTWARE\\Folding", c.written, "1"});
  ExpectDone({"set", "HKLM\\SOFTWARE\\Folding", c.opened, "2"});
  auto names = RunIn("tdreg", {"list", "HKLM\\SOFTWARE\\Folding"});
  EXPECT_EQ(names.out, c.oneName ? c.written + "\n" : c.written + "\n" + c.opened + "\n");

  const std::string file = dir_.Write("memo." + c.opened, "1");
  auto which = RunIn("tdwhich", {file});
  EXPECT_EQ(which.exitCode, c.oneName ? 0 : 1) << which.out;
  auto opened = RunIn("tddisp", {file});
  EXPECT_EQ(opened.exitCode, c.oneName ? 0 : 255) << opened.err;
  if (c.oneName) {
    EXPECT_TRUE(tdtest::WaitForFile(dir_.File("editor.args"))) << "the program was not started";
    EXPECT_EQ(tdtest::ReadFile(dir_.File("editor.args")), file + "\n");
  } else {
    EXPECT_FALSE(std::filesystem::exists(dir_.File("editor.args")));
  }
}

INSTANTIATE_TEST_SUITE_P(Names, FoldingTest, testing::ValuesIn(kFoldingCases),
                         [](const testing::TestParamInfo<FoldingCase> &info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace tdregtest
