// SPDX-License-Identifier: MIT
// Names made to smuggle arguments or options into the started program, and library rows that point
// into the current directory: each reaches the program as the one file classified, or stops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "command_line.h"
#include "tddisp_test.h"
#include "test_env.h"
#include "win_text.h"

namespace {

class HostileNameTest : public TddispTest {
 protected:
  void SetUp() override {
    TddispTest::SetUp();
    SetLibrary("DOC", "TDTESTLIB");
    SetApp("DOC", "App1", Recorder("editor"));
  }
  // tddisp refuses the arguments with message 131 and starts nothing; the message's text is in
  // the locale's code page.
  std::string ExpectRefused(const std::vector<std::string> &args, tdtest::RunOptions options) {
    tdtest::RunResult r = Tddisp(args, options);
    std::string shown = args.empty() ? "no argument" : args[0];
    EXPECT_EQ(255, r.exitCode) << shown;
    EXPECT_FALSE(std::filesystem::exists(RecordedPath("editor")))
        << shown << " started the program";
    return r.err;
  }
};

// Each name comes with the twin that its quotes, dropped, would name; the twin itself opens.
struct SmuggledCase {
  const char *name;
  std::string file;  // below the temporary directory
  std::string twin;
};

void PrintTo(const SmuggledCase &c, std::ostream *out) { *out << c.name; }

const SmuggledCase kSmuggled[] = {
    {"ArgumentsInAFileName", "x\" \"-es\" \"+!touch OWNED\" \"+qa!\" \"y.doc",
     "x -es +!touch OWNED +qa! y.doc"},
    {"QuotesAroundAName", "\"memo.doc\"", "memo.doc"},
    {"OptionWithASlashInADirectoryName", "d\" \"--opt=/etc/passwd\" \"e/memo.doc",
     "d --opt=/etc/passwd e/memo.doc"},
};

class SmuggledArgumentsTest : public HostileNameTest,
                              public testing::WithParamInterface<SmuggledCase> {};

TEST_P(SmuggledArgumentsTest, AreRefusedWhileTheTwinOpens) {
  const SmuggledCase &c = GetParam();
  std::string file = tmp.Write(c.file, "1"), twin = tmp.Write(c.twin, "1");
  // The message names the file as it was given, and why it is refused.
  EXPECT_EQ(Said(file, kUnknownType.japanese, kHintNameHoldsQuote.japanese),
            ExpectRefused({file}, StoreOptions()));
  ExpectOpens(twin, "editor");
}

INSTANTIATE_TEST_SUITE_P(Names, SmuggledArgumentsTest, testing::ValuesIn(kSmuggled),
                         [](const testing::TestParamInfo<SmuggledCase> &info) {
                           return info.param.name;
                         });

// Under Shift_JIS a quote may be the second byte of a character; the name is then one argument.
TEST_F(HostileNameTest, QuoteAsSecondByteStaysInTheOneArgumentUnderShiftJis) {
  tdtest::TempDir locales;
  if (!tdtest::MakeLocale(locales, "ja_JP.SJIS", "ja_JP", "SHIFT_JIS"))
    GTEST_SKIP() << "localedef could not make ja_JP.SJIS";
  tdtest::RunOptions shiftJis = StoreOptions();
  shiftJis.env["LOCPATH"] = locales.Path();
  shiftJis.env["LC_ALL"] = "ja_JP.SJIS";

  std::string file = tmp.Write("a\x81\" --evil=1 \x81\"b.doc", "1");
  tdtest::RunResult r = Tddisp({file}, shiftJis);
  EXPECT_EQ(0, r.exitCode) << r.err;
  EXPECT_EQ(std::vector<std::string>{file}, RecordedArgs("editor"));
  std::filesystem::remove(RecordedPath("editor"));

  // A lone lead byte would take the closing quote and name a twin with a quote at its end.
  std::string lone = tmp.Write("lone lead.doc\x81", "1");
  tmp.Write("lone lead.doc\x81\"", "1");
  TDSetCodePage(932);
  std::string text = TDUtf8ToSystem(kUnknownType.japanese),
              hint = TDUtf8ToSystem(kHintNameSplits.japanese);
  TDSetCodePage(0);
  EXPECT_EQ(Said(lone, text, hint), ExpectRefused({lone}, shiftJis));

  // Without lead bytes the same quotes split the name, as in any other code page.
  tmp.Write(
      "a\x81 --evil=1 \x81"
      "b.doc",
      "1");
  tdtest::RunOptions utf8 = StoreOptions();
  utf8.env["LC_ALL"] = "C.UTF-8";
  EXPECT_EQ(Said(file, kUnknownType.japanese, kHintNameHoldsQuote.japanese),
            ExpectRefused({file}, utf8));
}

TEST_F(HostileNameTest, LeadingDashReachesTheProgramAsAPath) {
  std::string cwd = tmp.Mkdir("cwd");
  for (const char *name : {"-rf.doc", "--help.doc", "-a b.doc"}) {
    tmp.Write(std::string("cwd/") + name, "1");
    tdtest::RunOptions options = StoreOptions();
    options.cwd = cwd;
    tdtest::RunResult r = Tddisp({name}, options);
    EXPECT_EQ(0, r.exitCode) << name << ": " << r.err;
    EXPECT_EQ(std::vector<std::string>{std::string("./") + name}, RecordedArgs("editor")) << name;
    std::filesystem::remove(RecordedPath("editor"));
  }
}

// Only one file is opened, also where the quotes in two names pair up across the blank between
// them into the quoted path of a third, which itself opens.
TEST_F(HostileNameTest, NoFileOrTwoFilesAreRefused) {
  const std::string third = tmp.Write("a.doc b.doc", "1");
  EXPECT_EQ(Said("", kUnknownType.japanese, kHintNoFile.japanese),
            ExpectRefused({}, StoreOptions()));
  const std::vector<std::string> counts[] = {
      {tmp.Write("a", "1"), tmp.Write("b.doc", "1")},
      {tmp.Write("\"a.doc", "1"), tmp.Write("b.doc\"", "1")},
      {"\"" + tmp.File("a.doc"), "b.doc\""},
      {third, third},
      {third, ""},
  };
  // The box names the files as the command line gave them.
  for (const auto &args : counts) {
    SCOPED_TRACE(testing::PrintToString(args));
    std::vector<std::string> argv = {"tddisp"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char *> pointers;
    for (std::string &arg : argv) pointers.push_back(arg.data());
    std::string given = TDBuildCommandLine(static_cast<int>(argv.size()), pointers.data());
    EXPECT_EQ(Said(given, kUnknownType.japanese, kHintOneFile.japanese),
              ExpectRefused(args, StoreOptions()));
  }
  ExpectOpens(third, "editor");
}

// A row with a slash must be an absolute path; a relative one is never loaded, from wherever tddisp
// runs. The library's constructor leaves a mark when it is loaded.
TEST_F(HostileNameTest, RelativeLibraryRowIsNeverLoaded) {
  std::string cwd = tmp.Mkdir("cwd");
  std::filesystem::create_directory(cwd + "/sub");
  std::filesystem::copy_file(tdtest::BuiltProgram("tdmarklib.so"), cwd + "/tdmark.so");
  std::filesystem::copy_file(tdtest::BuiltProgram("tdmarklib.so"), cwd + "/sub/tdmark.so");
  std::string file = tmp.Write("memo.doc", "anything");
  tdtest::RunOptions options = StoreOptions();
  options.cwd = cwd;
  options.env["TDTEST_LIBRARY_MARK"] = tmp.File("loaded");
  for (const char *row : {"./tdmark.so", "sub/tdmark.so", "sub/../tdmark.so"}) {
    SetLibrary("DOC", row);
    tdtest::RunResult r = Tddisp({file}, options);
    EXPECT_EQ(Said(file, kUnknownType.japanese, WithDetail(kHintLibraryUnusable.japanese, row)),
              r.err);
    EXPECT_EQ(255, r.exitCode) << row;
    EXPECT_FALSE(std::filesystem::exists(tmp.File("loaded"))) << row << " was loaded";
  }
  SetLibrary("DOC", cwd + "/tdmark.so");
  tdtest::RunResult r = Tddisp({file}, options);
  EXPECT_EQ(0, r.exitCode) << r.err;
  EXPECT_TRUE(std::filesystem::exists(tmp.File("loaded"))) << "the absolute row must load";
  EXPECT_EQ(std::vector<std::string>{file}, RecordedArgs("editor"));
}

}  // namespace
