// SPDX-License-Identifier: MIT
// TDMessageBoxForFile on Windows, through the sinks: the file and the hint are the box's second
// paragraph, and a box about no file (TDSETUP's own boxes) is its text alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "win_message.h"

namespace {

struct Shown {
  std::string text, informative, caption;
  UINT type;
};
std::vector<Shown> shown;

struct ForFileCase {
  const char *file, *hint;
  const char *informative;  // what the informative sink gets
  const char *whole;        // the box's text, as the plain sink gets it
};
const ForFileCase kCases[] = {
    {"C:\\a.doc", "Choose a program.", "C:\\a.doc\nChoose a program.",
     "text\n\nC:\\a.doc\nChoose a program."},
    {"C:\\a.doc", "", "C:\\a.doc", "text\n\nC:\\a.doc"},
    {"", "Choose a program.", "Choose a program.", "text\n\nChoose a program."},
    {"", "", "", "text"},
    {nullptr, nullptr, "", "text"},
};

TEST(TDMessageBoxForFile, GivesTheInformativeSinkTheFileAndTheHintApart) {
  shown.clear();
  TDSetInformativeMessageSink([](HWND, LPCSTR text, LPCSTR informative, LPCSTR caption, UINT type) {
    shown.push_back({text, informative, caption, type});
  });
  for (const ForFileCase &c : kCases)
    EXPECT_EQ(TDMessageBoxForFile(nullptr, "text", "caption", MB_ICONERROR, c.file, c.hint), IDOK);
  TDSetInformativeMessageSink(nullptr);
  ASSERT_EQ(shown.size(), std::size(kCases));
  for (size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_EQ(shown[i].text, "text") << i;
    EXPECT_EQ(shown[i].informative, kCases[i].informative) << i;
    EXPECT_EQ(shown[i].caption, "caption") << i;
    EXPECT_EQ(shown[i].type, static_cast<UINT>(MB_ICONERROR)) << i;
  }
}

TEST(TDMessageBoxForFile, GivesThePlainSinkTheBoxsTextWithItsSecondParagraph) {
  shown.clear();
  TDSetMessageSink([](HWND, LPCSTR text, LPCSTR caption, UINT type) {
    shown.push_back({text, "", caption, type});
  });
  for (const ForFileCase &c : kCases)
    EXPECT_EQ(TDMessageBoxForFile(nullptr, "text", "caption", MB_OK, c.file, c.hint), IDOK);
  TDSetMessageSink(nullptr);
  ASSERT_EQ(shown.size(), std::size(kCases));
  for (size_t i = 0; i < std::size(kCases); ++i) EXPECT_EQ(shown[i].text, kCases[i].whole) << i;
}

// Setting one sink puts the other out of use.
TEST(TDMessageBoxForFile, EachSinkReplacesTheOther) {
  shown.clear();
  TDSetMessageSink([](HWND, LPCSTR, LPCSTR, UINT) { shown.push_back({"plain", "", "", 0}); });
  TDSetInformativeMessageSink([](HWND, LPCSTR, LPCSTR, LPCSTR, UINT) {
    shown.push_back({"informative", "", "", 0});
  });
  TDMessageBoxForFile(nullptr, "text", "caption", MB_OK, "C:\\a.doc", "hint");
  TDSetMessageSink([](HWND, LPCSTR, LPCSTR, UINT) { shown.push_back({"plain", "", "", 0}); });
  TDMessageBoxForFile(nullptr, "text", "caption", MB_OK, "C:\\a.doc", "hint");
  TDSetMessageSink(nullptr);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "informative");
  EXPECT_EQ(shown[1].text, "plain");
}

}  // namespace
