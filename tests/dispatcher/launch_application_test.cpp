// SPDX-License-Identifier: MIT
// The launch's part of the plan and LaunchApplication in process, where the platform seam can
// select the Windows 95 behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store_fixture.h"
#include "tddisp.h"
#include "test_platform.h"

namespace {

// Checks how LaunchApplication turns a type number and a command line into a started program or an
// error message. Each test stores commands under an extension, launches, then compares the
// arguments that a recorder program received or the message captured in shown. The message sink
// and the reported platform are global, so the fixture sets or resets them around each test.
// Launch takes the path from the command line first, as LaunchApplication is meant to run after
// that step.
struct Shown {
  std::string text;
  std::string caption;
  UINT type;
};
// A global, because the sink is a plain function with no context argument.
std::vector<Shown> shown;

// The message: on Windows the file and the hint follow it as the box's second paragraph.
void CaptureMessage(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  std::string box = TDSystemToUtf8(text);
  shown.push_back({box.substr(0, box.find("\n\n")), caption, type});
}

class LaunchApplicationTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    shown.clear();
    TDSetMessageSink(CaptureMessage);
  }
  void TearDown() override {
    TDSetMessageSink(nullptr);
    StoreFixture::TearDown();
  }

  // The launch's plan for the type, as the plan makes it once the file is classified.
  static OpenOutcome Plan(int type, const std::string &commandLine) {
    TakePathFromCommandLine(commandLine.c_str());
    OpenOutcome outcome = {};
    outcome.file = pathBuffer.data();
    PlanLaunch(type, commandLine.c_str(), FALSE, outcome);
    return outcome;
  }
  static BOOL Act(const OpenOutcome &outcome) {
    return LaunchApplication(TDInstanceFromResources(&TDProgramResources), outcome);
  }
  BOOL Launch(int type, const std::string &commandLine) { return Act(Plan(type, commandLine)); }

  void ExpectMessage(const char *text) {
    // ASSERT leaves this helper when the count is wrong, so shown[0] is not read from an empty
    // vector.
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(text, shown[0].text);
    EXPECT_EQ("Rozovud Orerarudur", shown[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), shown[0].type);
  }
};

TEST_F(LaunchApplicationTest, StartsTheStoredProgramWithTheFileAsOneArgument) {
  std::string doc = tmp.Write("My Documents/memo.doc", "text");
  SetApp("DOC", "App2", Recorder("editor"));
  EXPECT_TRUE(Launch(2, "\"" + doc + "\""));
  EXPECT_EQ(std::vector<std::string>{doc}, RecordedArgs("editor"));
  EXPECT_TRUE(shown.empty());
}

// The number is written in decimal with its sign: -1 reads App-1, and 12 reads App12 rather than
// App1.
TEST_F(LaunchApplicationTest, TypeNumberNamesTheValue) {
  std::string doc = tmp.Write("memo.doc", "text");
  SetApp("DOC", "App-1", Recorder("minus"));
  SetApp("DOC", "App12", Recorder("twelve"));
  EXPECT_TRUE(Launch(-1, doc));
  EXPECT_TRUE(Launch(12, doc));
  EXPECT_EQ(std::vector<std::string>{doc}, RecordedArgs("minus"));
  EXPECT_EQ(std::vector<std::string>{doc}, RecordedArgs("twelve"));
}

TEST_F(LaunchApplicationTest, MissingExtensionKeyShows128) {
  EXPECT_FALSE(Launch(1, tmp.Write("memo.doc", "")));
  ExpectMessage("レジストリのオープンに失敗しました");
}

// The key exists here but holds only App1, so the failure comes from reading App2 and not from
// opening the key.
TEST_F(LaunchApplicationTest, MissingValueShows130) {
  SetApp("DOC", "App1", Recorder("editor"));
  EXPECT_FALSE(Launch(2, tmp.Write("memo.doc", "")));
  ExpectMessage("レジストリからの読み込みに失敗しました");
}

TEST_F(LaunchApplicationTest, StoredCommandOfNoExecutableShows129OnNt) {
  std::string rec = Recorder("editor");
  std::string doc = tmp.Write("memo.doc", "");
  // In turn: a program with an argument, a quoted program, a plain text file and an empty command.
  // On NT the stored text must be the bare name of an executable.
  for (const std::string &command :
       {rec + " --new-window", "\"" + rec + "\"", tmp.Write("plain", "x"), std::string()}) {
    // ExpectMessage wants exactly one message, so those of the previous round are dropped.
    shown.clear();
    SetApp("DOC", "App1", command);
    EXPECT_FALSE(Launch(1, doc)) << command;
    ExpectMessage("実行ファイルが見つかりません");
  }
}

// A program that breaks between the plan and the start: the start names what it meets then.
TEST_F(LaunchApplicationTest, StartThatFailsAfterThePlanShows132) {
  std::string doc = tmp.Write("memo.doc", "");
  std::string program = Recorder("editor");
  SetApp("DOC", "App1", program);
  OpenOutcome outcome = Plan(1, doc);
  ASSERT_EQ(0u, outcome.uMessage);
  std::ofstream(program, std::ios::trunc) << "#!" + tmp.File("gone") + "\n";
  EXPECT_FALSE(Act(outcome));
  ExpectMessage("プログラムを起動できません");
}

// A stored program under a folder with a blank: the program started is the one checked, never a
// planted file that a prefix of the command line names ("My", or the whole command line).
TEST_F(LaunchApplicationTest, StartsTheStoredProgramNotAPlantedPrefix) {
  std::string doc = tmp.Write("memo.doc", "");
  std::string program = Recorder("My Apps/viewer");
  std::vector<std::string> planted = {"My"};
#ifndef _WIN32
  planted.push_back("My Apps/viewer " + doc);  // no Windows name holds the drive's colon
#endif
  for (const std::string &name : planted) Recorder(name);
  SetApp("DOC", "App1", program);
  EXPECT_TRUE(Launch(1, doc));
  // A Windows program takes its own name off its command line only up to the first blank.
  std::vector<std::string> args = RecordedArgs("My Apps/viewer");
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(doc, args.back());
  for (const std::string &name : planted)
    EXPECT_FALSE(tdtest::WaitForFile(RecordedPath(name), 200)) << name;
}

TEST_F(LaunchApplicationTest, ProgramGoneAfterThePlanStartsNoPlantedPrefix) {
  std::string doc = tmp.Write("memo.doc", "");
  std::string program = Recorder("My Apps/viewer");
  Recorder("My");
  SetApp("DOC", "App1", program);
  OpenOutcome outcome = Plan(1, doc);
  ASSERT_EQ(0u, outcome.uMessage);
  EXPECT_EQ(program, outcome.application);
  ASSERT_TRUE(std::filesystem::remove(program));
  EXPECT_FALSE(Act(outcome));
  ExpectMessage("プログラムを起動できません");
  EXPECT_FALSE(tdtest::WaitForFile(RecordedPath("My"), 200));
}

TEST_F(LaunchApplicationTest, Windows95StartsAnyTextWithTheShortForm) {
  tdtest::ReportedPlatform platform(VER_PLATFORM_WIN32_WINDOWS);
  if (!platform.Held()) GTEST_SKIP() << platform.NotHeld();
  std::string doc = tmp.Write("memo.doc", "");
  SetApp("DOC", "App1", Recorder("editor") + " --new-window");
  EXPECT_TRUE(Launch(1, "\"" + doc + "\""));
  EXPECT_EQ((std::vector<std::string>{"--new-window", doc}), RecordedArgs("editor"));
  EXPECT_TRUE(shown.empty());
}

TEST_F(LaunchApplicationTest, Windows95WithoutShortFormPassesTheCommandLine) {
  tdtest::ReportedPlatform platform(VER_PLATFORM_WIN32_WINDOWS);
  if (!platform.Held()) GTEST_SKIP() << platform.NotHeld();
  // Linux has no short form of a path with blanks; the file still arrives as one argument.
  std::string doc = tmp.Write("My Documents/memo.doc", "");
  SetApp("DOC", "App1", Recorder("editor"));
  EXPECT_TRUE(Launch(1, "\"" + doc + "\""));
  EXPECT_EQ(std::vector<std::string>{doc}, RecordedArgs("editor"));
}

TEST_F(LaunchApplicationTest, StoredCommandLimitIs1023Bytes) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows path holds at most MAX_PATH bytes";
#endif
  std::string rec = Recorder("editor");
  std::string doc = tmp.Write("memo.doc", "");
  // "./" steps make a longer name for the same program.
  auto padded = [&](size_t length) {
    std::string dir = rec.substr(0, rec.rfind('/') + 1);
    std::string command = dir;
    while (command.size() + 2 + 6 <= length) command += "./";
    command += std::string(length - command.size() - 6, '/') + "editor";
    return command;
  };
  std::string fits = padded(TDDISP_COMMAND_SIZE - 1);
  ASSERT_EQ(TDDISP_COMMAND_SIZE - 1u, fits.size());
  SetApp("DOC", "App1", fits);
  EXPECT_TRUE(Launch(1, doc));
  EXPECT_EQ(std::vector<std::string>{doc}, RecordedArgs("editor"));

  SetApp("DOC", "App1", padded(TDDISP_COMMAND_SIZE));
  EXPECT_FALSE(Launch(1, doc));
  ExpectMessage("レジストリからの読み込みに失敗しました");
}

TEST_F(LaunchApplicationTest, LongExtensionKeyPathFits) {
  std::string extension(255, 'E');
  std::string file = tmp.Write(std::string(10, 'f') + "." + std::string(200, 'e'), "");
  SetApp(std::string(200, 'E'), "App1", Recorder("editor"));
  EXPECT_TRUE(Launch(1, file));
  EXPECT_EQ(std::vector<std::string>{file}, RecordedArgs("editor"));
  // A 255-byte extension cannot name a file on Linux, but its key path must still fit.
#ifdef _WIN32
  GTEST_SKIP() << "the system's _splitpath takes no path of MAX_PATH bytes or more apart";
#endif
  shown.clear();
  EXPECT_FALSE(Launch(1, "memo." + extension));
  ExpectMessage("レジストリのオープンに失敗しました");
}

}  // namespace
