/*
 * Runs the built tdmain_probe program as a child process and checks its exit code and what it
 * prints. The environment is set per run through RunOptions, so the test process keeps its own.
 */
#include <gtest/gtest.h>

#include "run_program.h"

namespace {

TEST(WinMainEntry, HandsWinMainTheRebuiltLineUnderTheLocalesCodePage) {
  tdtest::RunOptions utf8;
  utf8.env["LC_ALL"] = "C.UTF-8";
  tdtest::RunResult r = tdtest::run(tdtest::builtProgram("tdmain_probe"), {"/home/me/My Documents/memo.doc", "x"}, utf8);
  EXPECT_EQ(r.exitCode, 0);
  // Only the argument with a blank comes back in quotes; the program's own path is not part of the
  // line.
  EXPECT_EQ(r.out, "[\"/home/me/My Documents/memo.doc\" x] 10 65001 メモ\n");

  tdtest::RunOptions plain;
  plain.env["LC_ALL"] = "C";
  r = tdtest::run(tdtest::builtProgram("tdmain_probe"), {}, plain);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.substr(0, 6), "[] 10 ");
  EXPECT_EQ(r.out.find("65001"), std::string::npos) << "the code page follows the locale: " << r.out;
}

TEST(WinMainEntry, ExitsWithWinMainsResult) {
  // An exit status keeps only the low eight bits of the result, so -1, for example, arrives as
  // 255.
  EXPECT_EQ(tdtest::run(tdtest::builtProgram("tdmain_probe"), {"fail"}).exitCode, 255);
}

// Qt would end the process at an unreachable display; the message must still reach the user.
TEST(MessageBoxInAProgram, FallsBackToStandardErrorWhenTheDisplayCannotBeReached) {
  for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    // Made anew in each pass, so that the DISPLAY set in the first is not carried into the second.
    tdtest::RunOptions options;
    options.env[variable] = "tandrel-test-no-such-display:4093";
    tdtest::RunResult r = tdtest::run(tdtest::builtProgram("tdmain_probe"), {"box"}, options);
    EXPECT_EQ(r.exitCode, 0) << variable;
    EXPECT_EQ(r.err, "caption: text\n") << variable;
  }
}

}  // namespace
