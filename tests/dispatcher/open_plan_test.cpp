// SPDX-License-Identifier: MIT
// The plan of an open in process, one table of stores: the stop with its message, hint and detail,
// or the command that would run, and where each value came from. tddisp acts on this outcome and
// tdwhich prints it, so each case holds for both.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tddisp.h"
#include "tddisp_test.h"

namespace {

struct PlanCase {
  const char *name;
  // Arranges the store and gives the file; the recorders "own" and "admin" are the user's program
  // and everyone's default.
  std::function<std::string(TddispTest &)> prepare;
  UINT message;  // 0: the command runs
  UINT hint;
  HKEY from;          // where the stored command came from; NULL for none
  const char *runs;   // the recorder whose command runs, or NULL
  const char *hides;  // the recorder that the user's own value hides, or NULL
};

void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.name; }

std::string Doc(TddispTest &t, const std::string &content = "1") {
  t.SetLibrary("DOC", "TDTESTLIB");
  return t.tmp.Write("memo.doc", content);
}

const PlanCase kPlans[] = {
    {"OwnProgram",
     [](TddispTest &t) {
       t.SetApp("DOC", "App1", t.Recorder("own"));
       return Doc(t);
     },
     0, 0, HKEY_CURRENT_USER, "own", nullptr},
    {"OwnHidesEveryonesDefault",
     [](TddispTest &t) {
       t.SetApp("DOC", "App1", t.Recorder("own"));
       t.SetMachineApp("DOC", "App1", t.Recorder("admin"));
       return Doc(t);
     },
     0, 0, HKEY_CURRENT_USER, "own", "admin"},
    {"NoOwnKeyTakesEveryonesDefault",
     [](TddispTest &t) {
       t.SetMachineApp("DOC", "App1", t.Recorder("admin"));
       return Doc(t);
     },
     0, 0, HKEY_LOCAL_MACHINE, "admin", nullptr},
    {"NoOwnValueTakesEveryonesDefault",
     [](TddispTest &t) {
       t.SetApp("DOC", "App2", t.Recorder("own"));
       t.SetMachineApp("DOC", "App1", t.Recorder("admin"));
       return Doc(t);
     },
     0, 0, HKEY_LOCAL_MACHINE, "admin", nullptr},
    {"OwnWithoutItsNulIsEnded",
     [](TddispTest &t) {
       tdtest::WriteValue(HKEY_CURRENT_USER, tdtest::ExtensionKey("DOC"), "App1", REG_BINARY,
                          t.Recorder("own"));
       return Doc(t);
     },
     0, 0, HKEY_CURRENT_USER, "own", nullptr},
    {"OwnEmptyStillHides",
     [](TddispTest &t) {
       t.SetApp("DOC", "App1", "");
       t.SetMachineApp("DOC", "App1", t.Recorder("admin"));
       return Doc(t);
     },
     IDS_EXECUTABLE_NOT_FOUND, IDS_HINT_CHOOSE_AGAIN, HKEY_CURRENT_USER, nullptr, "admin"},
    {"OwnTooLongStillHides",
     [](TddispTest &t) {
       t.SetApp("DOC", "App1", std::string(TDDISP_COMMAND_SIZE, 'x'));
       t.SetMachineApp("DOC", "App1", t.Recorder("admin"));
       return Doc(t);
     },
     IDS_REGISTRY_READ_FAILED, IDS_HINT_CHOOSE_PROGRAM, nullptr, nullptr, "admin"},
    {"OwnFillsTheBufferWithoutItsNul",
     [](TddispTest &t) {
       tdtest::WriteValue(HKEY_CURRENT_USER, tdtest::ExtensionKey("DOC"), "App1", REG_BINARY,
                          std::string(TDDISP_COMMAND_SIZE, 'x'));
       return Doc(t);
     },
     IDS_REGISTRY_READ_FAILED, IDS_HINT_CHOOSE_PROGRAM, nullptr, nullptr, nullptr},
    {"NoChoiceAnywhere", [](TddispTest &t) { return Doc(t); }, IDS_REGISTRY_OPEN_FAILED,
     IDS_HINT_CHOOSE_PROGRAM, nullptr, nullptr, nullptr},
    {"NoValueAnywhere",
     [](TddispTest &t) {
       t.SetApp("DOC", "App2", t.Recorder("own"));
       return Doc(t);
     },
     IDS_REGISTRY_READ_FAILED, IDS_HINT_CHOOSE_PROGRAM, nullptr, nullptr, nullptr},
    {"EveryonesSettingsNewer",
     [](TddispTest &t) {
       std::string file = Doc(t);
       t.MakeHiveNewer(HKEY_LOCAL_MACHINE);
       return file;
     },
     IDS_REGISTRY_OPEN_FAILED, IDS_HINT_SETTINGS_NEWER, nullptr, nullptr, nullptr},
    {"LibraryRowWithoutItsNul",
     [](TddispTest &t) {
       t.SetApp("DOC", "App1", t.Recorder("own"));
       tdtest::WriteValue(HKEY_LOCAL_MACHINE, tdtest::kLibraryKey, "DOC", REG_BINARY, "TDTESTLIB");
       return t.tmp.Write("memo.doc", "1");
     },
     0, 0, HKEY_CURRENT_USER, "own", nullptr},
    {"NoLibraryRow",
     [](TddispTest &t) {
       t.SetLibrary("TXT", "TDTESTLIB");
       return t.tmp.Write("memo.doc", "1");
     },
     IDS_REGISTRY_READ_FAILED, IDS_HINT_NO_LIBRARY, nullptr, nullptr, nullptr},
    {"NotAKind", [](TddispTest &t) { return Doc(t, "text"); }, IDS_UNKNOWN_FILE_TYPE,
     IDS_HINT_NOT_A_KIND, nullptr, nullptr, nullptr},
};

class OpenPlanTest : public TddispTest, public testing::WithParamInterface<PlanCase> {
 protected:
  // The plan for the file as tddisp's entry hands it on.
  static OpenOutcome Plan(const std::string &file, BOOL bReadHidden) {
    std::string program = "tddisp", argument = file;
    char *argv[] = {program.data(), argument.data(), nullptr};
    return PlanOpen(TDBuildCommandLine(2, argv).c_str(), 2, argv, bReadHidden);
  }
};

TEST_P(OpenPlanTest, GivesTheStopOrTheCommandAndWhereItCameFrom) {
  const PlanCase &c = GetParam();
  std::string file = c.prepare(*this);
  if (IsSkipped()) return;
  OpenOutcome outcome = Plan(file, TRUE);
  EXPECT_EQ(c.message, outcome.uMessage);
  EXPECT_EQ(c.hint, outcome.uHint);
  EXPECT_EQ(file, outcome.file);
  EXPECT_EQ(c.from, outcome.program.hFrom);
  EXPECT_EQ(c.runs ? tmp.RecorderPath(c.runs) + " " + file : "", outcome.command);
  EXPECT_EQ(c.runs ? tmp.RecorderPath(c.runs) : "", outcome.application);
  EXPECT_EQ(c.hides ? tmp.RecorderPath(c.hides) : "", outcome.hidden);

  // tddisp's own plan reads nothing that a user's own value hides, and comes to the same end.
  OpenOutcome lean = Plan(file, FALSE);
  EXPECT_EQ(outcome.uMessage, lean.uMessage);
  EXPECT_EQ(outcome.command, lean.command);
  EXPECT_EQ(outcome.application, lean.application);
  EXPECT_EQ(outcome.program.hFrom, lean.program.hFrom);
  EXPECT_EQ("", lean.hidden);
  EXPECT_EQ(lean.program.own.Missing(), lean.program.bMachineRead);
}

INSTANTIATE_TEST_SUITE_P(Table, OpenPlanTest, testing::ValuesIn(kPlans),
                         [](const testing::TestParamInfo<PlanCase> &info) {
                           return info.param.name;
                         });

// Refused names are planned before any library is asked: the outcome names the file as given.
TEST(OpenPlanRefusal, NamesTheFileAsGivenWithTheReason) {
  struct {
    std::vector<std::string> args;
    UINT hint;
    std::string file;
  } cases[] = {
      {{"tddisp"}, IDS_HINT_NO_FILE, ""},
      {{"tddisp", ""}, IDS_HINT_NO_FILE, ""},
      {{"tddisp", "a.doc", "b.doc"}, IDS_HINT_ONE_FILE, "a.doc b.doc"},
      {{"tddisp", "a.doc", "my b.doc", ""}, IDS_HINT_ONE_FILE, "a.doc \"my b.doc\" \"\""},
      {{"tddisp", "x\" \"y.doc"}, IDS_HINT_NAME_HOLDS_QUOTE, "x\" \"y.doc"},
      {{"tddisp", "a b.doc\\"}, IDS_HINT_NAME_SPLITS, "a b.doc\\"},
  };
  for (auto &c : cases) {
    std::vector<char *> argv;
    for (std::string &arg : c.args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(c.args.size());
    OpenOutcome outcome =
        PlanOpen(TDBuildCommandLine(argc, argv.data()).c_str(), argc, argv.data());
    EXPECT_TRUE(outcome.bRefused) << c.file;
    EXPECT_EQ(static_cast<UINT>(IDS_UNKNOWN_FILE_TYPE), outcome.uMessage);
    EXPECT_EQ(c.hint, outcome.uHint) << c.file;
    EXPECT_EQ(c.file, outcome.file);
  }
}

}  // namespace
