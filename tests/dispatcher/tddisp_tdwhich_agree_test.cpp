// SPDX-License-Identifier: MIT
// One table of cases, each run through tdwhich and then through tddisp in the same store, folder
// and language: what tdwhich says tddisp would do is what tddisp does, starts included.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tddisp_test.h"

namespace {

struct AgreeCase {
  // Becomes the last part of the gtest name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char *name;
  // Arranges the store and gives the file to open.
  std::function<std::string(TddispTest &)> prepare;
  bool starts;      // what the case is about, so that a table that never starts is caught
  // A folder given here must be made by prepare. It also moves the place where the test looks for
  // the record of a started program.
  const char *cwd;  // below the temporary directory; NULL for it
};

// gtest finds this overload by the argument's namespace; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const AgreeCase &c, std::ostream *os) { *os << c.name; }

std::string Doc(TddispTest &t, const std::string &name = "memo.doc",
                const std::string &content = "1") {
  t.SetLibrary("DOC", "TDTESTLIB");
  return t.tmp.Write(name, content);
}

const AgreeCase kCases[] = {
    {"OwnProgram",
     [](TddispTest &t) {
       t.SetApp("DOC", "App1", t.Recorder("own"));
       return Doc(t, "My Documents/メモ 1.doc");
     },
     true, nullptr},
    {"ShellMetacharacters",
     [](TddispTest &t) {
       t.SetApp("DOC", "App1", t.Recorder("own"));
       return Doc(t, "$(x) & y;`z`.doc");
     },
     true, nullptr},
    {"SecondType",
     [](TddispTest &t) {
       // Content "2" gives type 2, and the value read is "App" followed by that number.
       t.SetApp("DOC", "App2", t.Recorder("two"));
       return Doc(t, "memo.doc", "2");
     },
     true, nullptr},
    {"NegativeType",
     [](TddispTest &t) {
       // The sign stays in the value's name: type -1 reads "App-1".
       t.SetApp("DOC", "App-1", t.Recorder("minus"));
       return Doc(t, "memo.doc", "-1");
     },
     true, nullptr},
    {"MachineWithoutOwnKey",
     [](TddispTest &t) {
       t.SetMachineApp("DOC", "App1", t.Recorder("admin"));
       return Doc(t);
     },
     true, nullptr},
    {"MachineWithoutOwnValue",
     [](TddispTest &t) {
       // App2 makes the user's key exist without an App1 in it, so a file of type 1 still has to
       // fall through to the machine's App1.
       t.SetApp("DOC", "App2", t.Recorder("two"));
       t.SetMachineApp("DOC", "App1", t.Recorder("admin"));
       return Doc(t);
     },
     true, nullptr},
    {"OwnHidesMachine",
     [](TddispTest &t) {
       t.SetApp("DOC", "App1", t.Recorder("own"));
       t.SetMachineApp("DOC", "App1", t.Recorder("admin"));
       return Doc(t);
     },
     true, nullptr},
    {"RelativeProgramFromItsFolder",
     [](TddispTest &t) {
       t.tmp.Mkdir("work");
       // The script runs in work, so ../rel.args lands in the temporary directory itself. Writing
       // rel.part first and renaming it keeps a waiting test from reading a half-written record.
       t.tmp.Script("work/tools/rec",
                    "printf '%s\\n' \"$@\" > ../rel.part && mv ../rel.part ../rel.args");
       t.SetApp("DOC", "App1", "tools/rec");
       return Doc(t);
     },
     true, "work"},
    {"RelativeProgramFromElsewhere",
     [](TddispTest &t) {
       t.tmp.Mkdir("elsewhere");
       // The script exists only below work. Seen from elsewhere, tools/rec would be
       // elsewhere/tools/rec, which is not there.
       t.tmp.Script("work/tools/rec", "exit 0");
       t.SetApp("DOC", "App1", "tools/rec");
       return Doc(t);
     },
     false, "elsewhere"},
    {"OwnEmptyHidesMachine",
     [](TddispTest &t) {
       // An empty value is still a value: the lookup ends here and the machine's recorder is not
       // tried.
       t.SetApp("DOC", "App1", "");
       t.SetMachineApp("DOC", "App1", t.Recorder("admin"));
       return Doc(t);
     },
     false, nullptr},
    {"ProgramWithArguments",
     [](TddispTest &t) {
       // The stored text is taken as one path, so " --new" becomes part of a file name that does
       // not exist.
       t.SetApp("DOC", "App1", t.Recorder("own") + " --new");
       return Doc(t);
     },
     false, nullptr},
    {"NoChoiceAnywhere", [](TddispTest &t) { return Doc(t); }, false, nullptr},
    {"NoValueAnywhere",
     [](TddispTest &t) {
       t.SetApp("DOC", "App2", t.Recorder("two"));
       return Doc(t);
     },
     false, nullptr},
    {"NotClassified", [](TddispTest &t) { return Doc(t, "memo.doc", "text"); }, false, nullptr},
    {"MissingFile",
     [](TddispTest &t) {
       // Called for the library row alone; the memo.doc it writes is not the file that is opened.
       Doc(t);
       return t.tmp.File("gone.doc");
     },
     false, nullptr},
    {"QuoteInName",
     [](TddispTest &t) {
       t.SetApp("DOC", "App1", t.Recorder("own"));
       return Doc(t, "x\" \"y.doc");
     },
     false, nullptr},
    {"NoLibraryRow", [](TddispTest &t) { return Doc(t, "memo.txt"); }, false, nullptr},
    {"NoLibraryKey", [](TddispTest &t) { return t.tmp.Write("memo.doc", "1"); }, false, nullptr},
    {"LibraryNotFound",
     [](TddispTest &t) {
       t.SetLibrary("DOC", "TDNOSUCHLIB");
       return t.tmp.Write("memo.doc", "1");
     },
     false, nullptr},
};

class AgreeTest : public TddispTest, public testing::WithParamInterface<AgreeCase> {
 protected:
  // The values of the report's lines that begin with the label, without it.
  static std::vector<std::string> Values(const std::string &out, const std::string &label) {
    // A line counts only if the label follows its two blanks directly. For "  would start: /x" and
    // the label "would start: " of 13 characters, the value is what follows the first 15, "/x".
    std::vector<std::string> values;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("  " + label, 0) == 0) values.push_back(line.substr(2 + label.size()));
    return values;
  }
};

TEST_P(AgreeTest, TddispDoesWhatTdwhichSays) {
  const AgreeCase &c = GetParam();
  std::string file = c.prepare(*this);
  tdtest::RunOptions options = StoreOptions();
  // Both programs get the same language, since the message found in one output is searched for in
  // the other.
  options.env["LC_ALL"] = "en_US.UTF-8";
  options.cwd = c.cwd ? tmp.File(c.cwd) : tmp.Path();

  tdtest::RunResult which = tdtest::Run(tdtest::BuiltProgram("tdwhich"), {"--", file}, options);
  std::vector<std::string> program = Values(which.out, "would start: ");
  std::vector<std::string> stops = Values(which.out, "tddisp stops: " + kCaption);
  // A report must give either a program or a stop. This has to be an ASSERT, because program[0] or
  // stops[0] is read below.
  ASSERT_EQ(1u, program.size() + stops.size()) << which.out;
  EXPECT_EQ(program.empty() ? 1 : 0, which.exitCode);
  EXPECT_EQ(c.starts, !program.empty()) << which.out;

  tdtest::RunResult run = Tddisp({file}, options);
  if (!program.empty()) {
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ("", run.err);
    // The recorder that tdwhich names, found as tddisp finds it, got the arguments it lists.
    std::string recorder = program[0][0] == '/' ? program[0] : options.cwd + "/" + program[0];
    // The script of the relative case writes rel.args in the temporary directory; the other
    // recorders leave their record beside themselves with .args added.
    std::string record = c.cwd ? tmp.File("rel.args") : recorder + ".args";
    // The program may still be writing its record when tddisp has ended, hence the wait.
    ASSERT_TRUE(tdtest::WaitForFile(record)) << recorder << " was not started";
    std::string expected;
    for (const std::string &arg : Values(which.out, "with argument: ")) expected += arg + "\n";
    EXPECT_EQ(expected, tdtest::ReadFile(record));
  } else {
    EXPECT_EQ(255, run.exitCode);
    // A search, not a comparison: standard error also holds the caption and the hint around the
    // message.
    EXPECT_NE(std::string::npos, run.err.find(stops[0])) << run.err << " // " << stops[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AgreeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AgreeCase> &info) {
                           return info.param.name;
                         });

}  // namespace
