// SPDX-License-Identifier: MIT
// A chosen program that exists but that the system cannot start: tddisp names it with the system's
// reason and exits 255, and tdwhich foresees the same stop.
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "tddisp_test.h"

namespace {

struct CannotStartCase {
  const char *name;
  // Returns the path to store as the DOC program; it runs inside the test, once the temporary
  // directory exists.
  std::function<std::string(TddispTest &)> program;  // made below the temporary directory
  // An errno value; its strerror text is the reason expected in the message.
  int error;                                         // what the start would meet
};

// Writes the file and sets its execute bits. Without them tddisp would stop earlier, with the
// message for a program that is not executable, and the failing start would never be reached.
std::string Executable(TddispTest &t, const std::string &name, std::string_view bytes) {
  std::string path = t.tmp.Write(name, bytes);
  chmod(path.c_str(), 0755);
  return path;
}

// In each row the program itself exists and is executable, and the start fails on what it holds.
// ENOENT and EACCES here speak of the interpreter on the "#!" line, not of viewer, so a check of
// the program's own path cannot foresee them.
const CannotStartCase kCases[] = {
    {"MissingInterpreter",
     [](TddispTest &t) { return Executable(t, "viewer", "#!" + t.tmp.File("nosuch") + "\n"); },
     ENOENT},
    {"InterpreterMayNotRun",
     [](TddispTest &t) {
       std::string interpreter = t.tmp.Write("interpreter", "#!/bin/sh\n");
       // The interpreter loses its execute bits while viewer keeps its own, which yields EACCES.
       chmod(interpreter.c_str(), 0644);
       return Executable(t, "viewer", "#!" + interpreter + "\n");
     },
     EACCES},
    {"BadElf", [](TddispTest &t) { return Executable(t, "viewer", "\177ELF\x02 not a program"); },
     ENOEXEC},
};

void PrintTo(const CannotStartCase &c, std::ostream *os) { *os << c.name; }

class CannotStartTest : public TddispTest, public testing::WithParamInterface<CannotStartCase> {
 protected:
  // LC_ALL is the same for both languages, so the system's reason keeps one wording while LANGUAGE
  // alone switches tddisp's own text; without a value there, the text is Japanese.
  tdtest::RunOptions InLanguage(bool english) {
    tdtest::RunOptions options = StoreOptions();
    options.env["LC_ALL"] = "C.UTF-8";
    options.env["LANGUAGE"] = english ? std::optional<std::string>("en") : std::nullopt;
    return options;
  }
};

// The same stored program is put to tddisp in both languages and then to tdwhich, which must give
// the same message, program and reason without starting anything.
TEST_P(CannotStartTest, NamesTheProgramAndTheReasonAndTdwhichSaysSo) {
  const CannotStartCase &c = GetParam();
  SetLibrary("DOC", "TDTESTLIB");
  std::string program = c.program(*this);
  SetApp("DOC", "App1", program);
  std::string file = tmp.Write("memo.doc", "1");
  // Taken in the test's own process, so it matches only as long as the child's locale words the
  // error alike; InLanguage sees to that.
  std::string reason = strerror(c.error);
  for (bool english : {false, true}) {
    tdtest::RunResult r = Tddisp({file}, InLanguage(english));
    EXPECT_EQ(255, r.exitCode);
    EXPECT_EQ(Said(file, kCannotStart.In(english),
                   WithDetails(kHintCannotStart.In(english), {program, reason})),
              r.err)
        << (english ? "English" : "Japanese");
  }
  // For tdwhich the stop is its answer, so it is looked for on standard output, and the exit code
  // is 1 rather than 255.
  tdtest::RunResult w = tdtest::Run(tdtest::BuiltProgram("tdwhich"), {file}, InLanguage(true));
  EXPECT_EQ(1, w.exitCode);
  EXPECT_NE(std::string::npos,
            w.out.find("  tddisp stops: " + kCaption + kCannotStart.english + "\n  why: " +
                       WithDetails(kHintCannotStart.english, {program, reason}) + "\n"))
      << w.out;
  // The report must not also promise a start beside the stop.
  EXPECT_EQ(std::string::npos, w.out.find("would start")) << w.out;
}

// Under a Japanese locale the system's reason comes in Japanese, where the C library has it.
TEST_F(TddispTest, CannotStartGivesTheReasonInTheLocalesLanguage) {
  // A locale object gives the Japanese text without changing the locale of the test process, which
  // other tests share. It is null where the system lacks ja_JP.UTF-8.
  locale_t japanese = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", nullptr);
  if (japanese == nullptr) GTEST_SKIP() << "no ja_JP.UTF-8 locale";
  // Copied into a string before freelocale, since the returned text may not outlive the locale.
  std::string reason = strerror_l(ENOENT, japanese);
  freelocale(japanese);
  SetLibrary("DOC", "TDTESTLIB");
  std::string program = Executable(*this, "viewer", "#!" + tmp.File("nosuch") + "\n");
  SetApp("DOC", "App1", program);
  std::string file = tmp.Write("memo.doc", "1");
  tdtest::RunOptions options = StoreOptions();
  options.env["LC_ALL"] = "ja_JP.UTF-8";
  // GNU gettext lets LANGUAGE outrank LC_ALL for messages, so it gets no value here.
  options.env["LANGUAGE"] = std::nullopt;
  tdtest::RunResult r = Tddisp({file}, options);
  EXPECT_EQ(255, r.exitCode);
  EXPECT_EQ(
      Said(file, kCannotStart.japanese, WithDetails(kHintCannotStart.japanese, {program, reason})),
      r.err);
}

INSTANTIATE_TEST_SUITE_P(Table, CannotStartTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CannotStartCase> &info) {
                           return info.param.name;
                         });

}  // namespace
