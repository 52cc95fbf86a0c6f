// SPDX-License-Identifier: MIT
// The path and extension that TDDISP takes from its command line, byte by byte, under code page
// 932.
#include <gtest/gtest.h>

#include <string>

#include "tddisp.h"
#include "test_code_page.h"

namespace {

struct CommandLineCase {
  const char *name;
  std::string commandLine;
  std::string path;
  std::string extension;
};

void PrintTo(const CommandLineCase &c, std::ostream *out) { *out << c.name; }

// 0x95 0x5C is a double-byte character whose second byte is the code of "\"; 0x82 0x61 one whose
// second byte is "a".
const CommandLineCase kCases[] = {
    {"QuotedPathWithBlanks", "\"C:\\My Documents\\memo.doc\"", "C:\\My Documents\\memo.doc", "DOC"},
    {"BarePathWithBlanks", "C:\\My Documents\\memo.doc", "C:\\My Documents\\memo.doc", "DOC"},
    {"LinuxPath", "/home/me/My Documents/memo.doc", "/home/me/My Documents/memo.doc", "DOC"},
    {"LowerCaseExtension", "memo.doc", "memo.doc", "DOC"},
    {"MixedCaseExtension", "memo.jPg", "memo.jPg", "JPG"},
    {"QuotedPathThenSwitch", "\"C:\\My Documents\\memo.doc\" /p", "C:\\My Documents\\memo.doc /p",
     ""},
    {"QuotedPathThenWord", "\"C:\\My Documents\\memo.doc\" x", "C:\\My Documents\\memo.doc x",
     "DOC\" X"},
    {"EndsInQuoteOnly", "C:\\dir\\memo.doc\"", "C:\\dir\\memo.doc", "DOC\""},
    {"NoDot", "C:\\dir\\memo", "C:\\dir\\memo", ""},
    {"DotInDirectoryOnly", "C:\\old.dir\\memo", "C:\\old.dir\\memo", ""},
    {"Empty", "", "", ""},
    {"BlanksKept", "  memo.doc  ", "  memo.doc  ", "DOC  "},
    {"TrailByteBackslashIsNoSeparator",
     "memo.\x95\x5C"
     "doc",
     "memo.\x95\x5C"
     "doc",
     "\x95\x5C"
     "DOC"},
    {"TrailByteBackslashInDirectory", "\"C:\\\x95\x5C\\memo.pic\"", "C:\\\x95\x5C\\memo.pic",
     "PIC"},
    {"QuoteAfterLeadByteIsCopied", "x\x81\"y.doc", "x\x81\"y.doc", "DOC"},
    {"TrailByteLetterNotUpperCased", "memo.\x82\x61z", "memo.\x82\x61z", "\x82\x61Z"},
    {"LoneLeadByteAtEnd", "memo.doc\x81", "memo.doc\x81", "DOC\x81"},
    {"QuotedLoneLeadByteAtEnd", "\"memo.d\x81", "memo.d\x81", "D\x81"},
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {
 protected:
  void SetUp() override {
    if (!codePage.Held()) GTEST_SKIP() << codePage.NotHeld();
  }
  tdtest::TestCodePage codePage{932};
};

TEST_P(CommandLineTest, TakesPathAndExtension) {
  const CommandLineCase &c = GetParam();
  TakePathFromCommandLine(c.commandLine.c_str());
  EXPECT_EQ(c.path, std::string(pathBuffer.data()));

  char extension[TDDISP_EXTENSION_SIZE];
  GetUpperExtension(c.commandLine.c_str(), extension);
  EXPECT_EQ(c.extension, std::string(extension));
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CommandLineCase> &info) {
                           return info.param.name;
                         });

// A name that begins with a dash reaches the library and the program as a path, never an option.
TEST(DashNameAsPath, PutsDotSlashBeforeADashInsideTheQuotes) {
  const struct {
    const char *given, *line;
  } cases[] = {
      {"-rf.doc", "./-rf.doc"}, {"\"-a b.doc\"", "\"./-a b.doc\""},
      {"--help", "./--help"},   {"-", "./-"},
      {"\"-\"", "\"./-\""},     {"a-b.doc", "a-b.doc"},
      {"/-c.doc", "/-c.doc"},   {"\"/tmp/-x y\"", "\"/tmp/-x y\""},
      {"\"\"", "\"\""},         {"", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(DashNameAsPath(c.given), c.line) << c.given;
}

// Windows' associations ("%1") quote every path, so that there a name in quotes without a blank is
// the path as handed on, not quotes of the name itself.
#ifdef _WIN32
constexpr bool kEveryPathQuoted = true;
#else
constexpr bool kEveryPathQuoted = false;
#endif

// Whether the file reaches the started program as the one argument that the library is given.
struct OneArgumentCase {
  const char *commandLine;
  bool singleByte;  // under a code page without lead bytes (UTF-8, 1252)
  bool cp932;       // under code page 932
};

const OneArgumentCase kOneArgumentCases[] = {
    {"/home/me/memo.doc", true, true},
    {"\"/home/me/My Documents/memo.doc\"", true, true},
    {"\"/home/me/memo.doc\"", kEveryPathQuoted, kEveryPathQuoted},  // of the name, or of every path
    {"\"\xef=\"", kEveryPathQuoted, kEveryPathQuoted},
    {"", false, false},      // no file at all
    {"\"\"", false, false},  // an empty argument, or a name of two quotes
    {"a\\b\\", true, true},  // backslashes before no quote
    {"\"x\" \"-es\" \"+!touch OWNED\" \"+qa!\" \"y.doc\"", false, false},  // quotes of a name
    {"\"/t/d\" \"--opt=/etc/passwd\" \"e/memo.doc\"", false, false},
    {"a b.doc", false, false},                          // two arguments
    {"a\\\"b.doc", false, false},                       // an escaped quote
    {"\"a b\\\"", false, false},                        // a backslash before the closing quote
    {"\"a\x81\" --evil=1 \x81\"b.doc\"", false, true},  // quotes as second bytes
    {"a\x81\"b.doc", false, true},
    {"\"a b\x81\"", true, false},  // a closing quote that a lead byte takes
    {"memo.doc\x81", true, true},
};

TEST(IsPathOneArgument, RefusesWhatWouldSplitIntoAnotherFile) {
  int held = 0;
  for (UINT codePage : {tdtest::kCodePageWithoutLeadBytes, UINT(932)}) {
    tdtest::TestCodePage pinned(codePage);
    if (!pinned.Held()) continue;
    held++;
    for (const OneArgumentCase &c : kOneArgumentCases) {
      TakePathFromCommandLine(c.commandLine);
      EXPECT_EQ(codePage == 932 ? c.cp932 : c.singleByte, bool(IsPathOneArgument(c.commandLine)))
          << codePage << ": " << c.commandLine;
    }
  }
  if (held == 0) GTEST_SKIP() << "the process's code page is " << GetACP() << ", neither case's";
}

TEST(CommandLineLimits, LongExtensionIsCutToItsBuffer) {
#ifdef _WIN32
  GTEST_SKIP() << "the system's _splitpath takes no path of MAX_PATH bytes or more apart";
#endif
  std::string longExtension(400, 'x');
  char extension[TDDISP_EXTENSION_SIZE + 16];
  memset(extension, '#', sizeof extension);
  GetUpperExtension(("memo." + longExtension).c_str(), extension);
  // The split keeps 255 bytes with the dot; the dot is skipped.
  EXPECT_EQ(std::string(254, 'X'), std::string(extension));
  EXPECT_EQ('#', extension[TDDISP_EXTENSION_SIZE]);
}

TEST(CommandLineLimits, PathLongerThanWindowsBuffersIsTakenWhole) {
  std::string path = "/" + std::string(4000, 'p') + "/memo.doc";
  TakePathFromCommandLine(("\"" + path + "\"").c_str());
  EXPECT_EQ(path, std::string(pathBuffer.data()));
}

}  // namespace
