/*
 * Loads strings from a small resource table through LoadStringA and checks the returned length and
 * the bytes around the copied text. The table is in UTF-8, and each case sets the code page the
 * text is converted to before the call and drops it again afterwards. The buffer starts filled
 * with 'x', which shows how far a call wrote.
 */
#include <gtest/gtest.h>

#include <string>

#include "win_message.h"
#include "win_text.h"

namespace {

const TDStringResource strings[] = {{128, "Hello"}, {129, "実行ファイルが見つかりません"}, {130, ""}};
// The 3 is the number of entries in strings and has to change with it.
const TDResources resources = {strings, 3};

// "実行ファイルが見つかりません" in code page 932.
const std::string shiftJis =
    "\x8e\xc0\x8d\x73\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
const std::string utf8 = "実行ファイルが見つかりません";

struct LoadCase {
  UINT codePage;
  UINT id;
  int size;
  std::string copied;  // also what the result counts
  bool written;        // false: the buffer is left as it was
};

// The size includes the closing NUL. The Japanese text has 14 characters, 28 bytes in code page
// 932, so 29 holds it all; 28 leaves 27 for text, which is 13 whole characters or 26 bytes. In
// UTF-8 it takes 42 bytes, and size 42 leaves 41, room for 13 characters or 39 bytes.
const LoadCase loadCases[] = {
    {CP_UTF8, 128, 6, "Hello", true},
    {CP_UTF8, 128, 5, "Hell", true},
    {CP_UTF8, 128, 1, "", true},
    {CP_UTF8, 128, 0, "", false},
    {CP_UTF8, 128, -1, "", false},
    {CP_UTF8, 999, 64, "", true},
    {CP_UTF8, 130, 64, "", true},
    {932, 129, 29, shiftJis, true},
    {932, 129, 28, shiftJis.substr(0, 26), true},  // the last character does not fit whole
    {932, 129, 2, "", true},
    {CP_UTF8, 129, 43, utf8, true},
    {CP_UTF8, 129, 42, utf8.substr(0, 39), true},
};

TEST(LoadStringA, CopiesWholeCharactersInTheSystemCodePage) {
  HINSTANCE instance = TDInstanceFromResources(&resources);
  for (const LoadCase &c : loadCases) {
    TDSetCodePage(c.codePage);
    std::string buffer(64, 'x');
    int length = LoadStringA(instance, c.id, buffer.data(), c.size);
    TDSetCodePage(0);
    SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", id " << c.id << ", size " << c.size);
    EXPECT_EQ(length, static_cast<int>(c.copied.size()));
    // The 'x' behind the NUL must survive, even where a character that did not fit left a byte
    // unused.
    if (c.written)
      EXPECT_EQ(buffer.substr(0, c.copied.size() + 2), c.copied + '\0' + 'x');
    else
      EXPECT_EQ(buffer, std::string(64, 'x'));
  }
}

TEST(LoadStringA, FindsNothingWithoutAnInstance) {
  char buffer[16] = "x";
  EXPECT_EQ(LoadStringA(nullptr, 128, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
