// SPDX-License-Identifier: MIT
// The REGEDIT4 reader on its own: what it makes of each construct, and that it reads back every
// value the writer writes.
#include "regedit4_parse.h"

#include <gtest/gtest.h>

#include "regedit4_write.h"
#include "win_registry.h"

namespace tdreg_tool {
namespace {

// Feeds REGEDIT4 text to ParseRegedit4 and checks the keys and values that come back, first from a
// hand-written sample and then from a section that Regedit4Section makes. Both tests require an
// empty error string before they look at the keys. Two values are equal here when type and raw
// bytes both match, so string data with and without a final NUL differs.
bool operator==(const Value &a, const Value &b) { return a.type == b.type && a.data == b.data; }

TEST(Regedit4Parse, SectionsAndValuesInFileOrder) {
  Regedit4 r = ParseRegedit4(
      "\xEF\xBB\xBFREGEDIT4\n\n"
      "[HKLM\\A\\\\B\\]\n"
      "  \"x\"=\"1\"\n"
      "@=-\n"
      "[-HKEY_CURRENT_USER\\C]\n"
      "   ; indented comment\n"
      "[hkcu]\n"
      "\"\"=hex(0):\n");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.keys.size(), 3u);
  EXPECT_EQ(r.keys[0].key.root, HKEY_LOCAL_MACHINE);
  // The text holds A, two backslashes, B and a last backslash: the doubled one becomes one and the
  // last is dropped.
  EXPECT_EQ(r.keys[0].key.path, "A\\B");
  EXPECT_EQ(r.keys[0].line, 3u);
  ASSERT_EQ(r.keys[0].values.size(), 2u);
  EXPECT_EQ(r.keys[0].values[0].name, "x");
  EXPECT_TRUE(r.keys[0].values[0].value == StringValue("1"));
  EXPECT_EQ(r.keys[0].values[1].name, "");
  EXPECT_TRUE(r.keys[0].values[1].remove);
  EXPECT_EQ(r.keys[0].values[1].line, 5u);
  EXPECT_TRUE(r.keys[1].remove);
  EXPECT_EQ(r.keys[1].key.path, "C");
  EXPECT_EQ(r.keys[2].key.root, HKEY_CURRENT_USER);
  EXPECT_EQ(r.keys[2].key.path, "");
  EXPECT_EQ(r.keys[2].line, 8u);
  ASSERT_EQ(r.keys[2].values.size(), 1u);
  EXPECT_TRUE(r.keys[2].values[0].value == (Value{REG_NONE, {}}));
}

TEST(Regedit4Parse, ReadsBackWhatTheWriterWrites) {
  std::vector<BYTE> allBytes;
  for (int b = 0; b < 256; ++b) allBytes.push_back(BYTE(b));
  const std::vector<NamedValue> values = {
      {"", StringValue("")},
      {"plain", StringValue("text with \"quotes\", \\backslashes\\ and ; = [ ] @")},
      {"\"\\", StringValue("\xE8\xA1\xA8\x5C")},  // a UTF-8 character and a backslash byte
      {"nul inside", {REG_SZ, {'a', 0, 'b', 0}}},
      {"no nul", {REG_SZ, {'a', 'b'}}},
      {"line break", StringValue("a\r\nb")},
      {"dword", DwordValue(0xdeadbeef)},
      {"short dword", {REG_DWORD, {1}}},
      {"binary", {REG_BINARY, allBytes}},
      {"empty", {REG_BINARY, {}}},
      {"expand", {REG_EXPAND_SZ, {'%', 'x', '%', 0}}},
      {"type max", {0xffffffff, {7}}},
  };
  // The key name holds a ], so the reader cannot end the name at the first one it meets.
  auto section = Regedit4Section("HKEY_CURRENT_USER\\Software\\x]y", values);
  ASSERT_TRUE(section);
  Regedit4 r = ParseRegedit4(kRegedit4Header + *section);
  ASSERT_EQ(r.error, "") << "line " << r.errorLine << "\n" << *section;
  ASSERT_EQ(r.keys.size(), 1u);
  EXPECT_EQ(r.keys[0].key.path, "Software\\x]y");
  ASSERT_EQ(r.keys[0].values.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(r.keys[0].values[i].name, values[i].first);
    EXPECT_TRUE(r.keys[0].values[i].value == values[i].second) << values[i].first;
  }
  // A name with a line break gives no section at all, while data with one is written and read back
  // above.
  EXPECT_FALSE(Regedit4Section("HKEY_CURRENT_USER", {{"two\nlines", StringValue("")}}));
}

}  // namespace
}  // namespace tdreg_tool
