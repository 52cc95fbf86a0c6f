// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "scoped_fd.h"
#include "temp_dir.h"
#include "win_process.h"

namespace {

using Lines = std::vector<std::string>;

// Programs that leave behind what they were started with.
class CreateProcess : public testing::Test {
 protected:
  // A script at name that writes its own path and its arguments, one per line, to record.
  std::string Recorder(const std::string &name) {
    // The script writes to a temporary name and renames it, so the record appears only when
    // complete. "$0" comes first, which makes the program's own path the first recorded line. The
    // paths stand in single quotes within the script and so must not contain one.
    return dir_.Script(name, "for a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                 Record() + ".tmp' && mv '" + Record() + ".tmp' '" + Record() +
                                 "'");
  }
  // A program that must not be the one started.
  std::string Decoy(const std::string &name) {
    // Every decoy touches the same file, so one check at the end of a test covers all of them.
    return dir_.Script(name, "touch '" + dir_.File("decoy") + "'");
  }
  std::string Record() const { return dir_.File("record"); }

  // Starts the command line as TDDISP does; the pid, or 0 when the call failed.
  pid_t Start(std::string commandLine, BOOL inheritHandles = FALSE, LPVOID environment = nullptr,
              LPCSTR currentDirectory = nullptr, LPCSTR applicationName = nullptr) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION pi{};
    // The command line is a parameter taken by value, so data() hands over a writable buffer of
    // this call's own, as the API's non-const parameter requires.
    if (!CreateProcessA(applicationName, commandLine.data(), nullptr, nullptr, inheritHandles,
                        NORMAL_PRIORITY_CLASS, environment, currentDirectory, &si, &pi))
      return 0;
    // The process id is used as an ordinary child pid, which the tests pass to waitpid.
    return static_cast<pid_t>(pi.dwProcessId);
  }

  // What the started recorder wrote, once it has ended.
  Lines Recorded(pid_t pid) {
    EXPECT_GT(pid, 0);
    // EXPECT_GT records the failure but does not return. Going on with 0 or a negative pid would
    // make waitpid wait for other children.
    if (pid <= 0) return {};
    int status = 0;
    // The wait comes before the read because the script renames its record into place before it
    // ends. The exit status is not looked at.
    waitpid(pid, &status, 0);
    Lines lines;
    std::istringstream in(tdtest::ReadFile(Record()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  tdtest::TempDir dir_;
};

// The blank in "My App" makes the decoy "My" the program for anyone who splits at the first blank.
// The quotes must keep the path whole, and they are gone from the argument "b c".
TEST_F(CreateProcess, TakesTheQuotedFirstTokenAsTheProgram) {
  std::string program = Recorder("My App/rec");
  Decoy("My");
  EXPECT_EQ(Recorded(Start("\"" + program + "\" a \"b c\"")), (Lines{program, "a", "b c"}));
  EXPECT_FALSE(access(dir_.File("decoy").c_str(), F_OK) == 0);
}

// Without quotes the line could be cut at several blanks. The decoy ".../My" is an executable
// prefix too, but ".../My App/rec" is longer, and nothing longer exists as a file.
TEST_F(CreateProcess, TakesTheLongestPrefixThatIsAnExecutable) {
  std::string program = Recorder("My App/rec");
  Decoy("My");
  EXPECT_EQ(Recorded(Start(program + " \"/home/me/My Documents/memo.doc\"")),
            (Lines{program, "/home/me/My Documents/memo.doc"}));
  EXPECT_FALSE(access(dir_.File("decoy").c_str(), F_OK) == 0);
}

// Here the blank is in the file name itself: "run" and "run now" are both executable. The longer
// one must win with an argument after it and also when it is the whole line.
TEST_F(CreateProcess, TakesTheWholeStoredCommandOverAShorterExecutable) {
  Decoy("run");
  std::string program = Recorder("run now");
  EXPECT_EQ(Recorded(Start(program + " /home/me/memo.doc")), (Lines{program, "/home/me/memo.doc"}));
  EXPECT_EQ(Recorded(Start(program)), (Lines{program}));
  EXPECT_FALSE(access(dir_.File("decoy").c_str(), F_OK) == 0);
}

// Named, the program is the file as it is: no prefix of the command line, shorter or longer, is
// searched for, and the arguments are what follows the program part.
TEST_F(CreateProcess, StartsTheApplicationNamedWithTheArgumentsAfterItsName) {
  std::string program = Recorder("My App/rec");
  Decoy("My");
  Decoy("My App/rec memo.doc");
  // A name that leads the line counts only when a blank or the end follows it. With "x y" added,
  // the path runs on into "recx", so the first token ".../My" stands for the program and
  // "App/recx" and "y" are left as arguments. A trailing tab adds no empty argument, and an empty
  // line still gives the program its own path.
  struct {
    std::string commandLine;
    Lines arguments;
  } cases[] = {
      {program + " memo.doc", {"memo.doc"}},
      {program + " a \"b c\"\t", {"a", "b c"}},
      {"\"" + program + "\" a", {"a"}},
      {program, {}},
      // Not led by the name: the first token stands for it, as a Windows program reads its own.
      {"rec a b", {"a", "b"}},
      {"\"My App\" a", {"a"}},
      {program + "x y", {"App/recx", "y"}},
      {"", {}},
  };
  for (const auto &c : cases) {
    // Removes the record of the row before, which would otherwise pass for this one's if the
    // program did not write its own.
    unlink(Record().c_str());
    Lines expected{program};
    expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(Recorded(Start(c.commandLine, FALSE, nullptr, nullptr, program.c_str())), expected)
        << c.commandLine;
  }
  EXPECT_FALSE(access(dir_.File("decoy").c_str(), F_OK) == 0);
}

TEST_F(CreateProcess, FailsWhenTheApplicationNamedIsNoProgram) {
  std::string program = Recorder("rec");
  dir_.Write("plain", "#!/bin/sh\n");
  dir_.Mkdir("folder");
  // The command line names a program that would start: it is not tried instead.
  for (const std::string &name : {dir_.File("missing"), dir_.File("plain"), dir_.File("folder"),
                                  std::string(), "\"" + program + "\""}) {
    // Clears the code first, so that the one read afterwards must have been set by this call.
    SetLastError(ERROR_SUCCESS);
    // An empty name still counts as a name given, and quotes are taken as part of the name, so
    // both must fail rather than fall back to the command line.
    EXPECT_EQ(Start(program + " a", FALSE, nullptr, nullptr, name.c_str()), 0) << name;
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND) << name;
  }
  // The wait gives a program started by mistake time to leave its record; a single look right
  // after the call could miss it.
  EXPECT_FALSE(tdtest::WaitForFile(Record(), 200));
}

TEST_F(CreateProcess, HandsMetacharactersAndJapaneseOverLiterallyRunningNothing) {
  std::string program = Recorder("日本 語/rec");
  std::string pwned = dir_.File("pwned");
  // None of these but the last contains a blank, so each is one token of the line. If a shell read
  // the line, the touch commands would create pwned and the ">" argument would create out.
  Lines args = {"$HOME",
                ";touch",
                pwned,
                "&",
                "|touch",
                pwned,
                "'a'",
                "`touch",
                pwned + "`",
                "$(touch",
                pwned + ")",
                "(x)",
                "*",
                "?",
                "<" + dir_.File("in"),
                ">" + dir_.File("out"),
                "a\\b",
                "メモ 帳.doc"};
  std::string line = program;
  // Stops before the last argument, which contains a blank and is added in quotes below.
  for (size_t i = 0; i + 1 < args.size(); ++i) line += " " + args[i];
  line += " \"" + args.back() + "\"";
  Lines expected{program};
  expected.insert(expected.end(), args.begin(), args.end());
  EXPECT_EQ(Recorded(Start(line)), expected);
  for (const char *left : {"pwned", "out"})
    EXPECT_NE(access(dir_.File(left).c_str(), F_OK), 0) << left;
}

TEST_F(CreateProcess, FailsWhenNoProgramIsFound) {
  dir_.Write("plain", "#!/bin/sh\n");
  dir_.Mkdir("folder");
  // Covers a missing file and a folder both with and without quotes, since the two forms find the
  // program in different ways, and also a file that is not executable and an empty line.
  for (const std::string &line : {dir_.File("missing") + " a", "\"" + dir_.File("missing") + "\" a",
                                  dir_.File("plain") + " a", dir_.File("folder"),
                                  "\"" + dir_.File("folder") + "\"", std::string()}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(Start(line), 0) << line;
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND) << line;
  }
}

// A file is found here, but its "#!" line names an interpreter that does not exist. The failed
// start must reach the caller as a failed call, not as the pid of a child that dies at once.
TEST_F(CreateProcess, FailsWhenTheProgramCannotBeExecuted) {
  std::string broken = dir_.Script("broken", "");
  dir_.Write("broken", "#!" + dir_.File("no-interpreter") + "\n");
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(Start(broken + " a"), 0);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(CreateProcess, ReturnsWhileTheProgramStillRuns) {
  std::string go = dir_.File("go"), done = dir_.File("done");
  std::string program =
      dir_.Script("gate", "while [ ! -e '" + go + "' ]; do sleep 0.01; done; touch '" + done + "'");
  pid_t pid = Start(program);
  ASSERT_GT(pid, 0);
  // With WNOHANG, 0 means a child that is still running. A child already waited for would give -1,
  // and one that has ended would give its pid.
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the program has not been waited for";
  EXPECT_NE(access(done.c_str(), F_OK), 0);
  dir_.Write("go", "");
  // Getting the pid back shows that the program is a direct child and that its exit status was
  // left for the caller to collect.
  EXPECT_EQ(waitpid(pid, nullptr, 0), pid);
  EXPECT_EQ(access(done.c_str(), F_OK), 0);
}

TEST_F(CreateProcess, PassesOnlyTheStandardStreamsUnlessHandlesAreInherited) {
  // The test is built into the shell, so /proc/self is the script's own process and shows which
  // descriptors it was started with.
  std::string program =
      dir_.Script("fd", "if [ -e /proc/self/fd/50 ]; then echo open; else echo closed; fi > '" +
                            Record() + ".tmp' && mv '" + Record() + ".tmp' '" + Record() + "'");
  ScopedFd fd(open(dir_.Path().c_str(), O_RDONLY));  // no close-on-exec
  // A fixed number lets the script know where to look. The copy that dup2 makes does not have
  // close-on-exec set, so the descriptor would reach the child unless the call prevents it.
  ScopedFd fd50(dup2(fd.Get(), 50));
  ASSERT_EQ(fd50.Get(), 50);
  fd.Reset();
  for (BOOL inherit : {FALSE, TRUE}) {
    unlink(Record().c_str());
    EXPECT_EQ(Recorded(Start(program, inherit)), Lines{inherit ? "open" : "closed"});
  }
}

TEST_F(CreateProcess, RefusesWhatTheProgramsNeverAskFor) {
  std::string program = Decoy("prog");
  // The written "\0" and the literal's own terminator together give the two zero bytes that end a
  // Windows environment block, so the block itself is well formed.
  char block[] = "TD_PROBE=x\0";
  struct {
    LPVOID environment;
    LPCSTR directory;
  } cases[] = {{block, nullptr}, {nullptr, "/"}};
  for (const auto &c : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(Start(program, FALSE, c.environment, c.directory), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  PROCESS_INFORMATION pi{};
  STARTUPINFOA si{};
  SetLastError(ERROR_SUCCESS);
  // The program named exists and could start, but a null command line is refused even so.
  EXPECT_FALSE(CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE,
                              NORMAL_PRIORITY_CLASS, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(tdtest::WaitForFile(dir_.File("decoy"), 200));
}

}  // namespace
