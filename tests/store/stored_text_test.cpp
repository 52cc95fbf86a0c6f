// SPDX-License-Identifier: MIT
// The one read of a stored text at each edge of its buffer: what it gives, and that it writes
// nothing beyond the buffer.
#include "stored_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_fixture.h"

namespace {

const DWORD kBuffer = 16;
const char kGuard = 'G';
const std::string kKey = "Software\\Obrenti\\Tandrel\\TEST";

struct ReadCase {
  const char *name;
  DWORD type;
  std::string bytes;  // as stored; "" with stored false for no value
  bool stored;
  LONG result;
  std::string text;
};

void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

const std::string k15(kBuffer - 1, 'x');
const std::string k16(kBuffer, 'x');

const ReadCase kReads[] = {
    {"TextWithItsNul", REG_SZ, std::string("/bin/echo\0", 10), true, ERROR_SUCCESS, "/bin/echo"},
    {"TextWithoutItsNul", REG_BINARY, "/bin/echo", true, ERROR_SUCCESS, "/bin/echo"},
    {"Empty", REG_SZ, "", true, ERROR_SUCCESS, ""},
    {"OnlyANul", REG_SZ, std::string(1, '\0'), true, ERROR_SUCCESS, ""},
    {"NulInside", REG_BINARY, std::string("ab\0cd", 5), true, ERROR_SUCCESS, "ab"},
    {"NotAText", REG_DWORD, std::string("\x05\0\0\0", 4), true, ERROR_SUCCESS, "\x05"},
    {"FillsTheBufferWithItsNul", REG_SZ, k15 + '\0', true, ERROR_SUCCESS, k15},
    {"OneShortOfTheBufferWithoutItsNul", REG_BINARY, k15, true, ERROR_SUCCESS, k15},
    {"FillsTheBufferWithoutItsNul", REG_BINARY, k16, true, ERROR_MORE_DATA, ""},
    {"LongerThanTheBuffer", REG_SZ, k16 + '\0', true, ERROR_MORE_DATA, ""},
    {"Missing", REG_SZ, "", false, ERROR_FILE_NOT_FOUND, ""},
};

class StoredTextTest : public StoreFixture, public testing::WithParamInterface<ReadCase> {};

TEST_P(StoredTextTest, EndsWhatFitsAndWritesNothingBeyondTheBuffer) {
  const ReadCase &c = GetParam();
  tdtest::CreateKey(HKEY_CURRENT_USER, kKey);
  if (c.stored) tdtest::WriteValue(HKEY_CURRENT_USER, kKey, "App1", c.type, c.bytes);
  // The buffer, followed by guard bytes that the read must leave alone.
  std::vector<char> buffer(kBuffer + 4, kGuard);

  StoredRead read = ReadStoredText(HKEY_CURRENT_USER, kKey.c_str(), "App1", buffer.data(), kBuffer);
  EXPECT_EQ(c.result, read.lResult);
  EXPECT_TRUE(read.bKeyOpened);
  EXPECT_EQ(c.result == ERROR_FILE_NOT_FOUND, bool(read.Missing()));
  EXPECT_EQ(c.text, std::string(buffer.data()));
  EXPECT_EQ(std::string(4, kGuard), std::string(buffer.data() + kBuffer, 4));
}

INSTANTIATE_TEST_SUITE_P(Table, StoredTextTest, testing::ValuesIn(kReads),
                         [](const testing::TestParamInfo<ReadCase> &info) {
                           return info.param.name;
                         });

using StoredKeyTest = StoreFixture;

// A key that cannot be opened is told apart from a value that cannot be read.
TEST_F(StoredKeyTest, MissingKeyIsNotOpened) {
  char buffer[kBuffer] = "left";
  StoredRead read = ReadStoredText(HKEY_CURRENT_USER, kKey.c_str(), "App1", buffer, kBuffer);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, read.lResult);
  EXPECT_FALSE(read.bKeyOpened);
  EXPECT_EQ("", std::string(buffer));
}

}  // namespace
