// SPDX-License-Identifier: MIT
// The built tddisp against what only Linux has: FIFOs, shell scripts as programs, and names that
// hold any byte but the slash.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "tddisp_test.h"

namespace {

// A file that cannot be read gets the system's reason, in either language.
TEST_F(TddispTest, UnreadableFileGetsTheSystemsReason) {
  // The store is complete and Recorder's program is registered, so the file itself is the only
  // thing left to stop each run.
  SetLibrary("DOC", "TDTESTLIB");
  SetApp("DOC", "App1", Recorder("editor"));
  std::string fifo = tmp.File("pipe.doc");
  // A FIFO with no writer blocks a plain open for reading, so this case also shows that tddisp
  // does not wait on one.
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
      // A tddisp that hung on the FIFO ends here as timedOut instead of stalling the whole suite.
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

TEST_F(TddispTest, PathWithBlanksAndJapaneseArrivesWhole) {
  SetLibrary("DOC", "TDTESTLIB");
  SetApp("DOC", "App1", Recorder("editor"));
  std::string file = tmp.Write("私の 文書/メモ 表.doc", "1");
  ExpectOpens(file, "editor");
}

// The name holds quotes, separators, a glob and two command substitutions, each of which would
// create the marker if a shell ever expanded it.
TEST_F(TddispTest, ShellMetacharactersReachTheProgramLiterally) {
  SetLibrary("DOC", "TDTESTLIB");
  SetApp("DOC", "App1", Recorder("editor"));
  std::string marker = tmp.File("ran");
  std::string file =
      tmp.Write("a;b&c|d$(touch " + marker + ")`touch " + marker + "` 'e' *?<>!#~\\.doc", "1");
  ExpectOpens(file, "editor");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

// The script touches started, then blocks opening the gate for reading until the test writes to
// it. If tddisp waited for its program, the run above that write could not return.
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
  ASSERT_TRUE(tdtest::WaitForFile(started));
  EXPECT_FALSE(std::filesystem::exists(finished));
  tmp.Write("gate", "go\n");  // lets the program end
  EXPECT_TRUE(tdtest::WaitForFile(finished));
}

TEST_F(TddispTest, FiftyRunsAtOnceAllStartTheirProgram) {
  SetLibrary("DOC", "TDTESTLIB");
  // Each run names its record after its own argument, so fifty runs never share one. The arguments
  // go to a .part file first and mv renames it, so .args appears only once it is complete.
  std::string rec =
      tmp.Script("editor", "printf '%s\\n' \"$@\" > \"$1.part\" && mv \"$1.part\" \"$1.args\"");
  SetApp("DOC", "App1", rec);
  const int kRuns = 50;
  std::vector<std::string> files;
  for (int i = 0; i < kRuns; ++i)
    files.push_back(tmp.Write("file " + std::to_string(i) + ".doc", "1"));
  // Sized before the threads start, so each one writes its own element and nothing reallocates
  // beneath them.
  std::vector<tdtest::RunResult> results(kRuns);
  std::vector<std::thread> threads;
  for (int i = 0; i < kRuns; ++i) threads.emplace_back([&, i] { results[i] = Tddisp(files[i]); });
  for (auto &t : threads) t.join();
  for (int i = 0; i < kRuns; ++i) {
    EXPECT_EQ(0, results[i].exitCode) << i << ": " << results[i].err;
    // tddisp returns before its program has finished, so the record may appear later than the exit
    // code.
    ASSERT_TRUE(tdtest::WaitForFile(files[i] + ".args")) << i;
    EXPECT_EQ(files[i] + "\n", tdtest::ReadFile(files[i] + ".args"));
  }
}

}  // namespace
