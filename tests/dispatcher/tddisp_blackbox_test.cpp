// SPDX-License-Identifier: MIT
// The built tddisp, run as the desktop runs it, against stores in temporary directories.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "jpeg_file.h"
#include "tddisp_test.h"

namespace {

class TddispFailureTest : public TddispTest, public testing::WithParamInterface<FailureCase> {};

// Runs one row of the failure table: the stored state comes from prepare, the file from content,
// and standard error must match exactly, not just contain the message. Exit code and empty
// standard output are checked on every platform, the text only where kSaysOnStandardError holds.
TEST_P(TddispFailureTest, EndsWithItsMessageAndHintInEitherLanguage) {
  const FailureCase &c = GetParam();
  c.prepare(*this);
  // GTEST_SKIP returns only from the function that raises it, so a skip inside prepare has to be
  // noticed here or the body would run on.
  if (IsSkipped()) return;
  // A name that cannot exist on disk is not written; its path alone is handed to tddisp.
  const std::string file = NameCanExist(c.file) ? tmp.Write(c.file, c.content) : tmp.File(c.file);
  // Where nothing is said on standard error the language changes nothing that could be compared,
  // so one run is enough.
  for (bool english : kSaysOnStandardError ? std::vector{false, true} : std::vector{false}) {
    tdtest::RunResult r = Tddisp({file}, InLanguage(StoreOptions(), english));
    if (kSaysOnStandardError) {
      // A row without a message demands an empty standard error.
      EXPECT_EQ(c.message
                    ? Said(file, c.message->In(english), WithDetail(c.hint->In(english), c.detail))
                    : "",
                r.err)
          << (english ? "English" : "Japanese");
    }
    EXPECT_EQ(c.exitCode, r.exitCode);
    EXPECT_EQ("", r.out);
  }
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TddispFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase> &info) {
                           return info.param.name;
                         });

TEST_F(TddispTest, TypeNumberChoosesTheProgram) {
  SetLibrary("DOC", "TDTESTLIB");
  SetApp("DOC", "App2", Recorder("two"));
  SetApp("DOC", "App-1", Recorder("minus"));
  SetApp("DOC", "App12", Recorder("twelve"));
  // The test library takes the type from the file's content, and the value name is "App" with that
  // number: content "-1" leads to App-1, and "12" to App12 rather than App1.
  for (auto [content, program] : {std::pair{"2", "two"}, {"-1", "minus"}, {"12", "twelve"}}) {
    std::string file = tmp.Write(std::string(program) + ".doc", content);
    ExpectOpens(file, program);
  }
}

TEST_F(TddispTest, RowStoredInLowerCaseServesAnyCase) {
  SetLibrary("doc", "tdtestlib");
  SetApp("doc", "App1", Recorder("editor"));
  for (const char *name : {"upper.DOC", "lower.doc"}) {
    // The record of the round before would satisfy the next one even if nothing started.
    std::filesystem::remove(RecordedPath("editor"));
    std::string file = tmp.Write(name, "1");
    ExpectOpens(file, "editor");
  }
}

// The current directory is often the opened file's folder, where anyone may have put a library: a
// copy of the test library under a row's name there is not loaded, and the row's library beside
// the program still is.
TEST_F(TddispTest, LibraryInTheCurrentDirectoryIsNotLoaded) {
  std::string cwd = tmp.Mkdir("Downloads");
  std::filesystem::copy_file(
      tdtest::BuiltLibrary("TDTESTLIB"),
      cwd + "/" + std::filesystem::path(tdtest::BuiltLibrary("TDCWDLIB")).filename().string());
  SetApp("DOC", "App1", Recorder("editor"));
  std::string file = tmp.Write("Downloads/memo.doc", "1");
  tdtest::RunOptions options = StoreOptions();
  options.cwd = cwd;

  // The row now names the copy planted in the current directory, so the library must count as
  // unusable.
  SetLibrary("DOC", "TDCWDLIB");
  tdtest::RunResult planted = Tddisp({file}, options);
  if (kSaysOnStandardError) {
    EXPECT_EQ(
        Said(file, kUnknownType.japanese, WithDetail(kHintLibraryUnusable.japanese, "TDCWDLIB")),
        planted.err);
  }
  EXPECT_EQ(255, planted.exitCode);
  // The program runs apart from tddisp, so a wrong start may show late; the wait gives it time to
  // appear.
  EXPECT_FALSE(tdtest::WaitForFile(RecordedPath("editor"), 500)) << "the planted library served";

  // Same file and same directory, only the row differs: this shows that the stop above came from
  // where the library lay and not from the setup.
  SetLibrary("DOC", "TDTESTLIB");
  tdtest::RunResult beside = Tddisp({file}, options);
  EXPECT_EQ(0, beside.exitCode) << beside.err;
  EXPECT_EQ(std::vector<std::string>{file}, RecordedArgs("editor"));
}

// The libraries that come with the system, under the default rows.
class DefaultRowsTest : public TddispTest {
 protected:
  void SetUp() override {
    TddispTest::SetUp();
    SetLibrary("DOC", "TDDLLDOC");
    SetLibrary("PIC", "TDDLLPIC");
    SetLibrary("JPG", "TDDLLJPG");
  }
};

TEST_F(DefaultRowsTest, OpensEachFileWithTheProgramForItsContent) {
  // Which value serves depends on content as well as extension: the two DOC files part into App2
  // for plain text and App1 for the one with the binary header, whose upper-case extension still
  // finds the DOC row.
  SetApp("DOC", "App1", Recorder("wordproc"));
  SetApp("DOC", "App2", Recorder("texteditor"));
  SetApp("JPG", "App2", Recorder("progressive"));
  SetApp("PIC", "App1", Recorder("x68k"));
  struct {
    std::string name, bytes, program;
  } cases[] = {
      {"notes.doc", "plain text\n", "texteditor"},
      {"report.DOC", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest", 12), "wordproc"},
      {"photo.jpg", tdtest::Jfif(0xC2), "progressive"},
      {"image.pic", "PIC\x1A", "x68k"},
  };
  for (const auto &c : cases) {
    std::string file = tmp.Write(c.name, c.bytes);
    ExpectOpens(file, c.program);
  }
}

TEST_F(DefaultRowsTest, RefusesAnExifJpeg) {
  // Only App1 has a program, so a file taken for type 1 would open, and one taken for type 2, as
  // the Jfif file with the same 0xC2 is, would end with a different message.
  SetApp("JPG", "App1", Recorder("viewer"));
  std::string file = tmp.Write("camera.jpg", tdtest::Exif(0xC2));
  tdtest::RunResult r = Tddisp(file);
  if (kSaysOnStandardError) {
    EXPECT_EQ(Said(file, kUnknownType.japanese, kHintNotAKind.japanese), r.err);
  }
  EXPECT_EQ(255, r.exitCode);
}

}  // namespace
