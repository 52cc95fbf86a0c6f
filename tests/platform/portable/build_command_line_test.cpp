// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "test_code_page.h"

namespace {

struct BuildCase {
  std::vector<std::string> args;  // from argv[1] on
  const char *line;
};

const BuildCase kBuildCases[] = {
    {{}, ""},
    {{"/home/me/memo.doc"}, "/home/me/memo.doc"},
    {{"/home/me/My Documents/memo.doc"}, "\"/home/me/My Documents/memo.doc\""},
    {{"a\tb"}, "\"a\tb\""},
    {{""}, "\"\""},
    {{"a", "b c", "", "d"}, "a \"b c\" \"\" d"},
    {{"say \"hi\"", "x\\"}, "\"say \"hi\"\" x\\"},  // nothing is escaped
    {{"/tmp/メモ 帳.doc"}, "\"/tmp/メモ 帳.doc\""},
    {{"-rf.doc", "-a b"}, "-rf.doc \"-a b\""},  // a name is the dispatcher's to guard
};

TEST(TDBuildCommandLine, QuotesWhatAShellAssociationWouldQuote) {
  for (const BuildCase &c : kBuildCases) {
    // Takes the place of argv[0], which must not show up in the line.
    std::vector<std::string> store{"tddisp"};
    store.insert(store.end(), c.args.begin(), c.args.end());
    std::vector<char *> argv;
    // The pointers are taken once store is complete, since growing it could move the strings.
    for (std::string &s : store) argv.push_back(s.data());
    argv.push_back(nullptr);
    EXPECT_EQ(TDBuildCommandLine(static_cast<int>(store.size()), argv.data()), c.line);
  }
}

struct QuoteCase {
  std::string arg;
  const char *quoted;
};

const QuoteCase kQuoteCases[] = {
    {"plain", "plain"},
    {"", "\"\""},
    {"a b", "\"a b\""},
    {"a\tb", "\"a\tb\""},
    {"a\\b", "a\\b"},                        // a backslash before no quote stays
    {"say \"hi\"", "\"say \\\"hi\\\"\""},    // a quote is escaped
    {"x\\\"y", "\"x\\\\\\\"y\""},            // a backslash before it doubled
    {"C:\\My Dir\\", "\"C:\\My Dir\\\\\""},  // so is one before the closing quote
    {"$HOME;ls&'x'|`y`", "$HOME;ls&'x'|`y`"},
};

TEST(TDQuoteArgument, QuotesSoThatTheSplitReadsItBack) {
  for (const QuoteCase &c : kQuoteCases) {
    EXPECT_EQ(TDQuoteArgument(c.arg), c.quoted) << c.arg;
    EXPECT_EQ(TDSplitCommandLine(("x " + TDQuoteArgument(c.arg) + " y").c_str()),
              (std::vector<std::string>{"x", c.arg, "y"}))
        << c.arg;
  }
}

// Under code page 932 the second byte of a character (5C is a backslash) is not escaped.
TEST(TDQuoteArgument, TakesDoubleByteCharactersWhole) {
  tdtest::TestCodePage codePage(932);
  if (!codePage.Held()) GTEST_SKIP() << codePage.NotHeld();
  for (const std::string arg : {"\x95\\\"", "\x95\\ \x81\"", "a\x81\" b"}) {
    EXPECT_EQ(TDSplitCommandLine(TDQuoteArgument(arg).c_str()), std::vector<std::string>{arg})
        << arg;
  }
  EXPECT_EQ(TDQuoteArgument("\x95\\ x"), "\"\x95\\ x\"");
}

}  // namespace
