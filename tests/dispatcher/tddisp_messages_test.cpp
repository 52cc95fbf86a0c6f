// SPDX-License-Identifier: MIT
// TDDISP's run in process, its boxes caught by the sink: each failure's message, and below it, as
// the box's informative text, the file and the hint, in either language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tddisp.h"
#include "tddisp_test.h"

namespace {

// Runs tddisp's WinMain inside the test process and compares the box it would show with the table
// of failures. SetUp installs a sink that turns each box's texts to UTF-8 and appends them to the
// shared list, and TearDown removes it. Each case prepares the store and the file, then runs once
// per language, with the list emptied before each run.
struct Box {
  std::string text, informative, caption;
  UINT type;
};
std::vector<Box> boxes;

class TddispMessagesTest : public TddispTest, public testing::WithParamInterface<FailureCase> {
 protected:
  void SetUp() override {
    TddispTest::SetUp();
    boxes.clear();
    TDSetInformativeMessageSink(
        [](HWND, LPCSTR text, LPCSTR informative, LPCSTR caption, UINT type) {
          boxes.push_back(
              {TDSystemToUtf8(text), TDSystemToUtf8(informative), TDSystemToUtf8(caption), type});
        });
  }
  void TearDown() override {
    TDSetInformativeMessageSink(nullptr);
    TddispTest::TearDown();
  }

  // WinMain with the file as the layer's entry hands it on.
  int RunFor(const std::string &file) {
    // argv needs writable characters, so the texts are copied into locals. The globals __argc and
    // __argv point at them only during the call and are reset before they go out of scope.
    std::string program = "tddisp", argument = file;
    char *argv[] = {program.data(), argument.data(), nullptr};
    __argc = 2;
    __argv = argv;
    std::string line = TDBuildCommandLine(2, argv);
    int result = WinMain(TDInstanceFromResources(&TDProgramResources), nullptr, line.data(), 0);
    __argc = 0;
    __argv = nullptr;
    return result;
  }
};

TEST_P(TddispMessagesTest, BoxNamesTheFileAndTheHintInEitherLanguage) {
  const FailureCase &c = GetParam();
  c.prepare(*this);
  // A skip inside prepare returns only from prepare, so the test has to look for it itself.
  if (IsSkipped()) return;
  const std::string file = NameCanExist(c.file) ? tmp.Write(c.file, c.content) : tmp.File(c.file);
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    TextLanguage language(english);
    if (!language.Held()) continue;
    boxes.clear();
    EXPECT_EQ(255, RunFor(file));
    // A case without a message must still end with 255, but show no box at all.
    if (!c.message) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(c.message->In(english), boxes[0].text);
    EXPECT_EQ(file + "\n" + WithDetail(c.hint->In(english), c.detail), boxes[0].informative);
    EXPECT_EQ("Rozovud Orerarudur", boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), boxes[0].type);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TddispMessagesTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase> &info) {
                           return info.param.name;
                         });

}  // namespace
