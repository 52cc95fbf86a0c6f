// SPDX-License-Identifier: MIT
// The built tddisp, run as the desktop runs it, against stores in temporary directories.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "jpeg_file.h"
#include "tddisp_test.h"

namespace {

// Options for a run in English or in Japanese (the system's own texts).
tdtest::RunOptions InLanguage(tdtest::RunOptions options, bool english) {
  // LC_ALL stays the same for both languages, so only LANGUAGE makes the difference between them.
  options.env["LC_ALL"] = "C.UTF-8";
  options.env["LANGUAGE"] = english ? std::optional<std::string>("en") : std::nullopt;
  return options;
}

class TddispFailureTest : public TddispTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(TddispFailureTest, EndsWithItsMessageAndHintInEitherLanguage) {
  const FailureCase &c = GetParam();
  // The store and the file are prepared once, and both languages then run against that same state.
  c.prepare(*this);
  const std::string file = tmp.Write(c.file, c.content);
  for (bool english : {false, true}) {
    tdtest::RunResult r = Tddisp({file}, InLanguage(StoreOptions(), english));
    // A case without a message must leave stderr empty, yet its exit code is still checked below.
    EXPECT_EQ(c.message
                  ? Said(file, c.message->In(english), WithDetail(c.hint->In(english), c.detail))
                  : "",
              r.err)
        << (english ? "English" : "Japanese");
    EXPECT_EQ(c.exitCode, r.exitCode);
    EXPECT_EQ("", r.out);
  }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TddispFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase> &info) {
                           return info.param.name;
                         });

// A file that cannot be read gets the system's reason, in either language.
TEST_F(TddispTest, UnreadableFileGetsTheSystemsReason) {
  // The library and the program are both in place, so only the file itself can cause the failure.
  SetLibrary("DOC", "TDTESTLIB");
  SetApp("DOC", "App1", Recorder("editor"));
  std::string fifo = tmp.File("pipe.doc");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  const struct {
    std::string file, reason;
  } cases[] = {
      {tmp.File("missing.doc"), "No such file or directory"},
      {tmp.Mkdir("folder.doc"), "Is a directory"},
      {fifo, "Not a regular file"},
  };
  for (const auto &c : cases) {
    for (bool english : {false, true}) {
      tdtest::RunOptions options = InLanguage(StoreOptions(), english);
      // Opening a FIFO that has no writer can block for good; the limit of 10 seconds turns such a
      // hang into a failed check.
      options.timeoutMs = 10000;
      tdtest::RunResult r = Tddisp({c.file}, options);
      EXPECT_FALSE(r.timedOut) << c.file;
      EXPECT_EQ(
          Said(c.file, kUnknownType.In(english), WithDetail(kHintUnreadable.In(english), c.reason)),
          r.err);
      EXPECT_EQ(255, r.exitCode) << c.file;
    }
  }
}

// The file's content stands for the type number, and the whole number must reach the value name:
// "-1" leads to App-1 with its sign, and "12" to App12 with both digits.
TEST_F(TddispTest, TypeNumberChoosesTheProgram) {
  SetLibrary("DOC", "TDTESTLIB");
  SetApp("DOC", "App2", Recorder("two"));
  SetApp("DOC", "App-1", Recorder("minus"));
  SetApp("DOC", "App12", Recorder("twelve"));
  for (auto [content, program] : {std::pair{"2", "two"}, {"-1", "minus"}, {"12", "twelve"}}) {
    std::string file = tmp.Write(std::string(program) + ".doc", content);
    ExpectOpens(file, program);
  }
}

TEST_F(TddispTest, RowStoredInLowerCaseServesAnyCase) {
  SetLibrary("doc", "tdtestlib");
  SetApp("doc", "App1", Recorder("editor"));
  for (const char *name : {"upper.DOC", "lower.doc"}) {
    // Both rounds share one record, so the first round's must go before it can pass for the
    // second's.
    std::filesystem::remove(RecordedPath("editor"));
    std::string file = tmp.Write(name, "1");
    ExpectOpens(file, "editor");
  }
}

TEST_F(TddispTest, PathWithBlanksAndJapaneseArrivesWhole) {
  SetLibrary("DOC", "TDTESTLIB");
  SetApp("DOC", "App1", Recorder("editor"));
  // There is a blank in the directory's name and another in the file's, so splitting at either
  // would record more than one argument.
  std::string file = tmp.Write("私の 文書/メモ 表.doc", "1");
  ExpectOpens(file, "editor");
}

TEST_F(TddispTest, ShellMetacharactersReachTheProgramLiterally) {
  SetLibrary("DOC", "TDTESTLIB");
  SetApp("DOC", "App1", Recorder("editor"));
  std::string marker = tmp.File("ran");
  // Both forms of command substitution would create the marker if a shell expanded the name. The
  // marker's path brings its slashes along, so parts of this name become directories.
  std::string file =
      tmp.Write("a;b&c|d$(touch " + marker + ")`touch " + marker + "` 'e' *?<>!#~\\.doc", "1");
  ExpectOpens(file, "editor");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

// The script blocks on the gate until the test writes to it, which happens only after tddisp has
// returned. If tddisp waited for its program, the run could not end by itself.
TEST_F(TddispTest, ReturnsWhileTheProgramStillRuns) {
  SetLibrary("DOC", "TDTESTLIB");
  std::string gate = tmp.File("gate");
  ASSERT_EQ(0, mkfifo(gate.c_str(), 0600));
  std::string started = tmp.File("started"), finished = tmp.File("finished");
  SetApp("DOC", "App1",
         tmp.Script("slow", "touch '" + started + "'; read line < '" + gate + "'; touch '" +
                                finished + "'"));
  tdtest::RunResult r = Tddisp(tmp.Write("memo.doc", "1"));
  EXPECT_EQ(0, r.exitCode) << r.err;
  // This must stop the test on failure: without a script to read the gate, the write below would
  // block.
  ASSERT_TRUE(tdtest::WaitForFile(started));
  EXPECT_FALSE(std::filesystem::exists(finished));
  tmp.Write("gate", "go\n");  // lets the program end
  EXPECT_TRUE(tdtest::WaitForFile(finished));
}

TEST_F(TddispTest, LibraryInTheCurrentDirectoryIsNotLoaded) {
  std::string cwd = tmp.Mkdir("cwd");
  // The copy is a library that works elsewhere in these tests, so the refusal comes from where it
  // lies and not from what it holds.
  std::filesystem::copy_file(tdtest::BuiltProgram("tdtestlib.so"), cwd + "/tdcwdlib.so");
  SetLibrary("DOC", "TDCWDLIB");
  SetApp("DOC", "App1", Recorder("editor"));
  tdtest::RunOptions options = StoreOptions();
  options.cwd = cwd;
  std::string file = tmp.Write("memo.doc", "1");
  tdtest::RunResult r = Tddisp({file}, options);
  EXPECT_EQ(
      Said(file, kUnknownType.japanese, WithDetail(kHintLibraryUnusable.japanese, "TDCWDLIB")),
      r.err);
  EXPECT_EQ(255, r.exitCode);
}

TEST_F(TddispTest, FiftyRunsAtOnceAllStartTheirProgram) {
  SetLibrary("DOC", "TDTESTLIB");
  // Each run records beside its own file, as in "file 0.doc.args", because fifty programs writing
  // one shared record would overwrite each other.
  std::string rec =
      tmp.Script("editor", "printf '%s\\n' \"$@\" > \"$1.part\" && mv \"$1.part\" \"$1.args\"");
  SetApp("DOC", "App1", rec);
  const int kRuns = 50;
  std::vector<std::string> files;
  for (int i = 0; i < kRuns; ++i)
    files.push_back(tmp.Write("file " + std::to_string(i) + ".doc", "1"));
  std::vector<tdtest::RunResult> results(kRuns);
  std::vector<std::thread> threads;
  // The index is captured by value because the loop goes on changing it. The results have their
  // full size beforehand and each thread writes only its own element, so no lock is needed; they
  // are read after the joins.
  for (int i = 0; i < kRuns; ++i) threads.emplace_back([&, i] { results[i] = Tddisp(files[i]); });
  for (auto &t : threads) t.join();
  for (int i = 0; i < kRuns; ++i) {
    EXPECT_EQ(0, results[i].exitCode) << i << ": " << results[i].err;
    ASSERT_TRUE(tdtest::WaitForFile(files[i] + ".args")) << i;
    // Comparing the whole record also shows that the path, blank included, came as a single
    // argument.
    EXPECT_EQ(files[i] + "\n", tdtest::ReadFile(files[i] + ".args"));
  }
}

// The libraries that come with the system, under the default rows.
class DefaultRowsTest : public TddispTest {
 protected:
  // The base comes first so that the store is set up before the rows are written to it.
  void SetUp() override {
    TddispTest::SetUp();
    SetLibrary("DOC", "TDDLLDOC");
    SetLibrary("PIC", "TDDLLPIC");
    SetLibrary("JPG", "TDDLLJPG");
  }
};

TEST_F(DefaultRowsTest, OpensEachFileWithTheProgramForItsContent) {
  SetApp("DOC", "App1", Recorder("wordproc"));
  SetApp("DOC", "App2", Recorder("texteditor"));
  SetApp("JPG", "App2", Recorder("progressive"));
  SetApp("PIC", "App1", Recorder("x68k"));
  // One extension can lead to two programs: the text in notes.doc selects App2, while report.DOC
  // selects App1 by its eight leading bytes, which with "rest" make the 12 given as length.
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

// The same 0xC2 passed to Jfif opens a program in the test above, so here it is the Exif form that
// is refused. A viewer is registered, yet the hint is about the file.
TEST_F(DefaultRowsTest, RefusesAnExifJpeg) {
  SetApp("JPG", "App1", Recorder("viewer"));
  std::string file = tmp.Write("camera.jpg", tdtest::Exif(0xC2));
  tdtest::RunResult r = Tddisp(file);
  EXPECT_EQ(Said(file, kUnknownType.japanese, kHintNotAKind.japanese), r.err);
  EXPECT_EQ(255, r.exitCode);
}

}  // namespace
