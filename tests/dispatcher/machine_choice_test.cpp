// SPDX-License-Identifier: MIT
// Everyone's defaults under HKEY_LOCAL_MACHINE: tddisp takes them only where the user has no key or
// value of their own, and a user's own value, even a broken one, always wins.
#include <gtest/gtest.h>

#include <string>

#include "tddisp_test.h"

namespace {

enum class User { kProgram, kEmpty, kNotExecutable, kNoValue, kNoKey };
enum class Machine { kProgram, kNone };

struct ChoiceCase {
  const char *name;
  User user;
  Machine machine;
  const char *started;  // the recorder that tddisp starts, or NULL
  const char *message;  // else the message it ends with
};

const char kOpenFailed[] = "レジストリのオープンに失敗しました";
const char kNotFound[] = "実行ファイルが見つかりません";
const char kReadFailed[] = "レジストリからの読み込みに失敗しました";

const ChoiceCase kChoices[] = {
    {"OwnProgramBeatsMachine", User::kProgram, Machine::kProgram, "own", nullptr},
    {"OwnProgramAlone", User::kProgram, Machine::kNone, "own", nullptr},
    {"OwnEmptyValueBeatsMachine", User::kEmpty, Machine::kProgram, nullptr, kNotFound},
    {"OwnEmptyValueAlone", User::kEmpty, Machine::kNone, nullptr, kNotFound},
    {"OwnNotExecutableBeatsMachine", User::kNotExecutable, Machine::kProgram, nullptr, kNotFound},
    {"OwnNotExecutableAlone", User::kNotExecutable, Machine::kNone, nullptr, kNotFound},
    {"NoOwnValueTakesMachine", User::kNoValue, Machine::kProgram, "everyones", nullptr},
    {"NoOwnValueNorMachine", User::kNoValue, Machine::kNone, nullptr, kReadFailed},
    {"NoOwnKeyTakesMachine", User::kNoKey, Machine::kProgram, "everyones", nullptr},
    {"NoOwnKeyNorMachine", User::kNoKey, Machine::kNone, nullptr, kOpenFailed},
};

void PrintTo(const ChoiceCase &c, std::ostream *os) { *os << c.name; }

class MachineChoiceTest : public TddispTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(MachineChoiceTest, StartsOrEndsAsTheUsersValueDecides) {
  const ChoiceCase &c = GetParam();
  SetLibrary("DOC", "TDTESTLIB");
  // Each user's case but the missing key leaves the key in place with another type's value.
  if (c.user != User::kNoKey) SetApp("DOC", "App2", Recorder("other"));
  if (c.user == User::kProgram) SetApp("DOC", "App1", Recorder("own"));
  if (c.user == User::kEmpty) SetApp("DOC", "App1", "");
  if (c.user == User::kNotExecutable) SetApp("DOC", "App1", tmp.Write("plain", "x"));
  if (c.machine == Machine::kProgram) SetMachineApp("DOC", "App1", Recorder("everyones"));
  std::string file = tmp.Write("memo.doc", "1");

  tdtest::RunResult r = Tddisp(file);
  if (c.started) {
    EXPECT_EQ(0, r.exitCode) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_EQ(std::vector<std::string>{file}, RecordedArgs(c.started));
  } else {
    EXPECT_EQ(255, r.exitCode);
    if (kSaysOnStandardError) {
      EXPECT_NE(std::string::npos, r.err.find(c.message)) << r.err;
    }
  }
  for (const char *other : {"own", "everyones", "other"}) {
    if (c.started && std::string(other) == c.started) continue;
    EXPECT_FALSE(tdtest::WaitForFile(RecordedPath(other), 0)) << other << " was started";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MachineChoiceTest, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<ChoiceCase> &info) {
                           return info.param.name;
                         });

// A machine value that cannot be read leaves the user's own message; one that is not an executable
// is the machine's program, and ends with 129.
TEST_F(TddispTest, BrokenMachineValues) {
  SetLibrary("DOC", "TDTESTLIB");
  std::string file = tmp.Write("memo.doc", "1");
  // Longer than tddisp's 1024 bytes with its NUL.
  SetMachineApp("DOC", "App1", std::string(1024, 'x'));
  tdtest::RunResult tooLong = Tddisp(file);
  EXPECT_EQ(255, tooLong.exitCode);
  if (kSaysOnStandardError) {
    EXPECT_NE(std::string::npos, tooLong.err.find(kOpenFailed)) << tooLong.err;
  }
  SetMachineApp("DOC", "App1", "");
  tdtest::RunResult empty = Tddisp(file);
  EXPECT_EQ(255, empty.exitCode);
  if (kSaysOnStandardError) {
    EXPECT_NE(std::string::npos, empty.err.find(kNotFound)) << empty.err;
  }
}

// The machine's key is found whatever the case of the extension stored or of the file's name.
TEST_F(TddispTest, MachineChoiceIgnoresLetterCase) {
  SetLibrary("DOC", "TDTESTLIB");
  SetMachineApp("doc", "app1", Recorder("everyones"));
  ExpectOpens(tmp.Write("Memo.Doc", "1"), "everyones");
}

}  // namespace
