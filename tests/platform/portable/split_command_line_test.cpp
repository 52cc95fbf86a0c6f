// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "command_line.h"
#include "test_code_page.h"

namespace {

using Args = std::vector<std::string>;

struct SplitCase {
  const char *line;
  Args args;
};

const SplitCase kSplitCases[] = {
    {"", {}},
    {" \t ", {}},
    {"a b", {"a", "b"}},
    {" a \t\tb\t", {"a", "b"}},
    {"C:\\My Documents\\memo.doc", {"C:\\My", "Documents\\memo.doc"}},
    {"\"C:\\My Documents\\memo.doc\"", {"C:\\My Documents\\memo.doc"}},
    {"\"a b\" c", {"a b", "c"}},
    {"\"\"", {""}},
    {"a \"\" b", {"a", "", "b"}},
    {"a\"b c\"d", {"ab cd"}},
    {"\"open to the end", {"open to the end"}},
    {"a\\\\b\\", {"a\\\\b\\"}},         // backslashes before no quote stay
    {"a\\\"b", {"a\"b"}},               // one before a quote escapes it
    {"\"a\\\\\" b", {"a\\", "b"}},      // two give one, and the quote closes
    {"a\\\\\\\"b c", {"a\\\"b", "c"}},  // three give one and a literal quote
    {"\"x\\\"y z\"", {"x\"y z"}},
    {"メモ 帳.doc", {"メモ", "帳.doc"}},
    {"$HOME;ls&'x'|`y`*?<>", {"$HOME;ls&'x'|`y`*?<>"}},
};

TEST(TDSplitCommandLine, FollowsTheWindowsRules) {
  for (const SplitCase &c : kSplitCases) EXPECT_EQ(TDSplitCommandLine(c.line), c.args) << c.line;
  EXPECT_EQ(TDSplitCommandLine(nullptr), Args{});
}

// Under code page 932 a lead byte and the byte after it are one character, whatever that byte is.
const SplitCase kSplitCases932[] = {
    {"a\x81\" --evil=1 \x81\"b.doc", {"a\x81\"", "--evil=1", "\x81\"b.doc"}},
    {"\"a\x81\" --evil=1 \x81\"b.doc\"", {"a\x81\" --evil=1 \x81\"b.doc"}},
    {"\x81 x", {"\x81 x"}},           // a blank as second byte separates nothing
    {"\x95\\\" b", {"\x95\\ b"}},     // nor does a backslash escape the quote behind it
    {"\"a b\x81", {"a b\x81"}},       // a lone lead byte at the end is kept
    {"\xa0 \xdf", {"\xa0", "\xdf"}},  // half-width katakana are single bytes
};

TEST(TDSplitCommandLine, TakesDoubleByteCharactersWhole) {
  tdtest::TestCodePage codePage(932);
  if (!codePage.Held()) GTEST_SKIP() << codePage.NotHeld();
  for (const SplitCase &c : kSplitCases932) EXPECT_EQ(TDSplitCommandLine(c.line), c.args) << c.line;
}

}  // namespace
