// SPDX-License-Identifier: MIT
// tdwhich against stores in temporary directories: what tddisp would do, without starting anything.
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include "tddisp_test.h"
#include "test_env.h"
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const char kUsageLine[] = "usage: tdwhich [--] FILE... | -h | --help | --version\n";

// A path as its system writes it: on Windows with backslashes alone.
std::string Native(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

// The system's reasons, as a message quotes them: on Windows its own text without the line break
// and full stop.
#ifdef _WIN32
std::string Reason(DWORD error) {
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text, nullptr);
  while (length > 0 && strchr("\r\n .", text[length - 1])) --length;
  return std::string(text, length);
}
const std::string kNoSuchFile = Reason(ERROR_FILE_NOT_FOUND);
const std::string kIsADirectory = Reason(ERROR_ACCESS_DENIED);  // a folder opened as a file
#else
const std::string kNoSuchFile = "No such file or directory";
const std::string kIsADirectory = "Is a directory";
#endif

// A file of the name in the folder, with the content; where no Windows file can hold the name,
// its path alone, which tdwhich refuses before it reads.
std::string Planted(const tdtest::TempDir &tmp, const std::string &name, const std::string &bytes) {
  return NameCanExist(name) ? tmp.Write(name, bytes) : tmp.File(name);
}

class TdwhichTest : public TddispTest {
 protected:
  // In English unless the test asks for another language.
  tdtest::RunOptions Options(const std::string &locale = "en_US.UTF-8") {
    tdtest::RunOptions options = StoreOptions();
    options.env["LC_ALL"] = locale;
    return options;
  }
  tdtest::RunResult Tdwhich(const std::vector<std::string> &args) {
    return tdtest::Run(tdtest::BuiltProgram("tdwhich"), args, Options());
  }
  // The report's line that begins with the label, without its indent; "" when there is none.
  static std::string LineOf(const std::string &out, const std::string &label) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("  " + label, 0) == 0) return line.substr(2);
    return "";
  }
};

TEST_F(TdwhichTest, ShowsEveryStepForAFileItCanPlaceAndStartsNothing) {
  SetLibrary("DOC", "TDTESTLIB");
  std::string editor = Native(Recorder("editor"));
  SetApp("DOC", "App1", editor);
  std::string file = tmp.Write("My Documents/memo.doc", "1");
  tdtest::RunResult r = Tdwhich({file});
  EXPECT_EQ(0, r.exitCode) << r.err;
  EXPECT_EQ(file + "\n  path: " + file +
                "\n"
                "  extension: DOC\n"
                "  library row: HKEY_LOCAL_MACHINE\\" +
                tdtest::kLibraryKey +
                ", value \"DOC\" = TDTESTLIB\n"
                "  library file: " +
                tdtest::BuiltLibrary("TDTESTLIB") +
                "\n"
                "  type: 1 (Numbered Test File)\n"
                "  program from: HKEY_CURRENT_USER\\" +
                tdtest::ExtensionKey("DOC") + ", value \"App1\" = " + editor +
                "\n"
                "  would start: " +
                editor + "\n  with argument: " + file + "\n",
            r.out);
  EXPECT_FALSE(tdtest::WaitForFile(RecordedPath("editor"), 500)) << "tdwhich started the program";
}

// Which key the program comes from, and the machine's choice that a user's own value hides.
TEST_F(TdwhichTest, NamesTheKeyOfTheProgramAndWhatItHides) {
  SetLibrary("DOC", "TDTESTLIB");
  std::string own = Native(Recorder("own")), admin = Native(Recorder("admin"));
  std::string file = tmp.Write("memo.doc", "1");
  std::string userKey = "HKEY_CURRENT_USER\\" + tdtest::ExtensionKey("DOC") + ", value \"App1\"";
  std::string machineKey = "HKEY_LOCAL_MACHINE\\" + tdtest::MachineKey("DOC") + ", value \"App1\"";

  SetMachineApp("DOC", "App1", admin);
  tdtest::RunResult fromMachine = Tdwhich({file});
  EXPECT_EQ(0, fromMachine.exitCode);
  EXPECT_EQ("your choice: " + userKey + " = (none)", LineOf(fromMachine.out, "your choice"));
  EXPECT_EQ("program from: " + machineKey + " = " + admin, LineOf(fromMachine.out, "program from"));
  EXPECT_EQ("would start: " + admin, LineOf(fromMachine.out, "would start"));

  SetApp("DOC", "App1", own);
  tdtest::RunResult hiding = Tdwhich({file});
  EXPECT_EQ(0, hiding.exitCode);
  EXPECT_EQ("program from: " + userKey + " = " + own, LineOf(hiding.out, "program from"));
  EXPECT_EQ("hides everyone's default: " + machineKey + " = " + admin, LineOf(hiding.out, "hides"));
  EXPECT_EQ("would start: " + own, LineOf(hiding.out, "would start"));

  // An empty value of the user's own still hides the machine's, and tddisp stops at it.
  SetApp("DOC", "App1", "");
  tdtest::RunResult empty = Tdwhich({file});
  EXPECT_EQ(1, empty.exitCode);
  EXPECT_EQ("program from: " + userKey + " = ", LineOf(empty.out, "program from"));
  EXPECT_NE("", LineOf(empty.out, "hides everyone's default"));
  EXPECT_EQ(0u, LineOf(empty.out, "tddisp stops").find("tddisp stops: " + kCaption));
}

TEST_F(TdwhichTest, OneFileThatStopsMakesTheStatus1) {
  SetLibrary("DOC", "TDTESTLIB");
  SetApp("DOC", "App1", Recorder("editor"));
  std::string placed = tmp.Write("one.doc", "1");
  EXPECT_EQ(0, Tdwhich({placed, placed}).exitCode);
  tdtest::RunResult r = Tdwhich({placed, tmp.Write("two.doc", "2")});
  EXPECT_EQ(1, r.exitCode);
  EXPECT_NE(std::string::npos, r.out.find(placed + "\n  path: ")) << r.out;
  EXPECT_NE("", LineOf(r.out, "would start")) << r.out;
}

// Every stop, with the message that tddisp shows and, as why, the hint that tddisp gives below it.
struct StopCase {
  const char *name;
  std::function<std::string(TdwhichTest &)> prepare;  // gives the file
  const Texts *message;
  const Texts *hint;
  std::string detail;  // of the hint
};

void PrintTo(const StopCase &c, std::ostream *os) { *os << c.name; }

std::string Doc(TdwhichTest &t, const std::string &content = "1") {
  t.SetLibrary("DOC", "TDTESTLIB");
  return t.tmp.Write("memo.doc", content);
}

const StopCase kStops[] = {
    {"QuoteInName", [](TdwhichTest &t) { return Planted(t.tmp, "x\" \"-es.doc", "1"); },
     &kUnknownType, &kHintNameHoldsQuote, ""},
    {"BlankAndBackslashAtTheEnd", [](TdwhichTest &t) { return Planted(t.tmp, "a b.doc\\", "1"); },
     &kUnknownType, &kHintNameSplits, ""},
    {"EmptyName", [](TdwhichTest &) { return std::string(); }, &kUnknownType, &kHintNoFile, ""},
    {"NoLibraryKey", [](TdwhichTest &t) { return t.tmp.Write("memo.doc", "1"); }, &kOpenFailed,
     &kHintSetUpMachine, ""},
    {"NoLibraryRow",
     [](TdwhichTest &t) {
       t.SetLibrary("DOC", "TDTESTLIB");
       return t.tmp.Write("memo.txt", "1");
     },
     &kReadFailed, &kHintNoLibrary, ""},
    {"LibraryNotFound",
     [](TdwhichTest &t) {
       t.SetLibrary("DOC", "TDNOSUCHLIB");
       return t.tmp.Write("memo.doc", "1");
     },
     &kUnknownType, &kHintLibraryUnusable, "TDNOSUCHLIB"},
    {"LibraryWithoutGetAppType",
     [](TdwhichTest &t) {
       t.SetLibrary("DOC", "TDNOTYPE");
       return t.tmp.Write("memo.doc", "1");
     },
     &kUnknownType, &kHintLibraryUnusable, "TDNOTYPE"},
    {"MissingFile",
     [](TdwhichTest &t) {
       t.SetLibrary("DOC", "TDTESTLIB");
       return t.tmp.File("gone.doc");
     },
     &kUnknownType, &kHintUnreadable, kNoSuchFile},
    {"Directory",
     [](TdwhichTest &t) {
       t.SetLibrary("DOC", "TDTESTLIB");
       return t.tmp.Mkdir("folder.doc");
     },
     &kUnknownType, &kHintUnreadable, kIsADirectory},
    {"ContentNotRecognised", [](TdwhichTest &t) { return Doc(t, "not a number"); }, &kUnknownType,
     &kHintNotAKind, ""},
    {"NoChoiceAnywhere", [](TdwhichTest &t) { return Doc(t); }, &kOpenFailed, &kHintChooseProgram,
     ""},
    {"NoValueAnywhere",
     [](TdwhichTest &t) {
       t.SetApp("DOC", "App2", t.Recorder("editor"));
       return Doc(t);
     },
     &kReadFailed, &kHintChooseProgram, ""},
    {"OwnValueTooLong",
     [](TdwhichTest &t) {
       t.SetApp("DOC", "App1", std::string(1024, 'x'));
       return Doc(t);
     },
     &kReadFailed, &kHintChooseProgram, ""},
    {"NotExecutable",
     [](TdwhichTest &t) {
       t.SetApp("DOC", "App1", t.tmp.File("editor") + " --new");
       return Doc(t);
     },
     &kNotExecutable, &kHintChooseAgain, ""},
    {"MachineSettingsNewer",
     [](TdwhichTest &t) {
       t.SetLibrary("DOC", "TDTESTLIB");
       t.MakeHiveNewer(HKEY_LOCAL_MACHINE);
       return t.tmp.Write("memo.doc", "1");
     },
     &kOpenFailed, &kHintSettingsNewer, ""},
    {"UserSettingsNewer",
     [](TdwhichTest &t) {
       t.SetApp("DOC", "App1", t.Recorder("editor"));
       t.MakeHiveNewer(HKEY_CURRENT_USER);
       return Doc(t);
     },
     &kOpenFailed, &kHintSettingsNewer, ""},
};

class TdwhichStopTest : public TdwhichTest, public testing::WithParamInterface<StopCase> {};

TEST_P(TdwhichStopTest, ExplainsWhyTddispStops) {
  const StopCase &c = GetParam();
  std::string file = c.prepare(*this);
  if (IsSkipped()) return;
  tdtest::RunResult r = Tdwhich({"--", file});
  EXPECT_EQ(1, r.exitCode) << r.err;
  EXPECT_EQ("why: " + WithDetail(c.hint->english, c.detail), LineOf(r.out, "why: ")) << r.out;
  // The message of the case, as its own texts give it ...
  std::string stop = LineOf(r.out, "tddisp stops: " + kCaption);
  EXPECT_EQ("tddisp stops: " + kCaption + c.message->english, stop) << r.out;
#ifndef _WIN32
  // ... with which tddisp, in the same language, ends, and the hint that tdwhich names; on Windows
  // TDDISP.EXE shows them in a box, which tests/windows reads from Wine's trace.
  tdtest::RunResult d = Tddisp({file}, Options());
  EXPECT_EQ(255, d.exitCode);
  EXPECT_NE(std::string::npos, d.err.find(stop.substr(("tddisp stops: " + kCaption).size())))
      << d.err;
  EXPECT_NE(std::string::npos, d.err.find("\n" + WithDetail(c.hint->english, c.detail) + "\n"))
      << d.err;
  // ... and in its own texts too.
  tdtest::RunResult own = Tddisp({file}, Options("C.UTF-8"));
  EXPECT_NE(std::string::npos, own.err.find(c.message->japanese)) << own.err;
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, TdwhichStopTest, testing::ValuesIn(kStops),
                         [](const testing::TestParamInfo<StopCase> &info) {
                           return info.param.name;
                         });

#ifndef _WIN32
// A file mode that keeps the user out.
TEST_F(TdwhichTest, UnreadableFileGivesTheSystemsReason) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  SetLibrary("DOC", "TDTESTLIB");
  std::string file = tmp.Write("locked.doc", "1");
  chmod(file.c_str(), 0);
  tdtest::RunResult r = Tdwhich({file});
  EXPECT_EQ("why: " + WithDetail(kHintUnreadable.english, "Permission denied"),
            LineOf(r.out, "why"));
}
#endif

TEST_F(TdwhichTest, MissingRowAndValuesShowNone) {
  SetLibrary("DOC", "TDTESTLIB");
  tdtest::RunResult row = Tdwhich({tmp.Write("memo.txt", "1")});
  EXPECT_EQ("library row: HKEY_LOCAL_MACHINE\\" + tdtest::kLibraryKey + ", value \"TXT\" = (none)",
            LineOf(row.out, "library row"));
  tdtest::RunResult choice = Tdwhich({tmp.Write("memo.doc", "1")});
  EXPECT_EQ("everyone's default: HKEY_LOCAL_MACHINE\\" + tdtest::MachineKey("DOC") +
                ", value \"App1\" = (none)",
            LineOf(choice.out, "everyone's default"));
}

// tdwhich loads the library that tddisp would: a copy of the test library under a row's name in the
// current directory is not it, and the row's library beside the program still is.
TEST_F(TdwhichTest, NamesNoLibraryFromTheCurrentDirectory) {
  std::string cwd = tmp.Mkdir("Downloads");
  std::filesystem::copy_file(
      tdtest::BuiltLibrary("TDTESTLIB"),
      cwd + "/" + std::filesystem::path(tdtest::BuiltLibrary("TDCWDLIB")).filename().string());
  SetApp("DOC", "App1", Native(Recorder("editor")));
  std::string file = tmp.Write("Downloads/memo.doc", "1");
  const struct {
    const char *row;
    std::string file;
    int exitCode;
  } cases[] = {
      {"TDCWDLIB", "(none found)", 1},
      {"TDTESTLIB", tdtest::BuiltLibrary("TDTESTLIB"), 0},
  };
  for (const auto &c : cases) {
    SetLibrary("DOC", c.row);
    tdtest::RunOptions options = Options();
    options.cwd = cwd;
    tdtest::RunResult r = tdtest::Run(tdtest::BuiltProgram("tdwhich"), {file}, options);
    EXPECT_EQ("library file: " + c.file, LineOf(r.out, "library file")) << c.row;
    EXPECT_EQ(c.exitCode, r.exitCode) << c.row << "\n" << r.out;
  }
}

// A relative program is found from the folder tddisp starts in: tdwhich warns wherever it is run.
TEST_F(TdwhichTest, WarnsOfARelativeProgram) {
  SetLibrary("DOC", "TDTESTLIB");
  std::string folder = tmp.Mkdir("tools");
#ifdef _WIN32
  tmp.Recorder("tools/editor");
  SetApp("DOC", "App1", "tools\\editor.exe");
#else
  tmp.Script("tools/editor", "exit 0");
  SetApp("DOC", "App1", "tools/editor");
#endif
  std::string file = tmp.Write("memo.doc", "1");
  for (const std::string &cwd : {tmp.Path(), folder}) {
    tdtest::RunOptions options = Options();
    options.cwd = cwd;
    tdtest::RunResult r = tdtest::Run(tdtest::BuiltProgram("tdwhich"), {file}, options);
    EXPECT_EQ(0u, LineOf(r.out, "warning").find("warning: the program is a relative path"))
        << cwd << "\n"
        << r.out;
    EXPECT_EQ(cwd == folder ? 1 : 0, r.exitCode) << cwd;
  }
}

// Files planted at prefixes of the command line ("My", or the whole of it) are not what tddisp
// starts, so not what tdwhich names.
TEST_F(TdwhichTest, NamesTheStoredProgramOverAPlantedPrefix) {
  SetLibrary("DOC", "TDTESTLIB");
  std::string file = tmp.Write("memo.doc", "1");
  std::string viewer = Recorder("My Apps/viewer");
  Recorder("My");
  std::string started = viewer;
#ifdef _WIN32
  // The system's full path; and the program takes its own name off only up to the first blank.
  std::replace(started.begin(), started.end(), '/', '\\');
  std::string firstArgument = "Apps/viewer.exe";
#else
  Recorder("My Apps/viewer " + file);  // no Windows name holds the drive's colon
  std::string firstArgument = file;
#endif
  SetApp("DOC", "App1", viewer);
  tdtest::RunResult r = Tdwhich({file});
  EXPECT_EQ(0, r.exitCode) << r.err;
  EXPECT_EQ("would start: " + started, LineOf(r.out, "would start")) << r.out;
  EXPECT_EQ("with argument: " + firstArgument, LineOf(r.out, "with argument")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("with argument: " + file + "\n")) << r.out;
}

TEST_F(TdwhichTest, SpeaksTheUsersLanguage) {
  SetLibrary("DOC", "TDTESTLIB");
  tdtest::RunResult r =
      tdtest::Run(tdtest::BuiltProgram("tdwhich"), {tmp.File("gone.doc")}, Options("ja_JP.UTF-8"));
#ifdef _WIN32
  // Code page 932, and the system's reason in it.
  const auto japanese = [](const std::string &text) { return tdtest::InCodePage(text, 932); };
  std::string reason = kNoSuchFile;
#else
  const auto japanese = [](const std::string &text) { return text; };
  // The system's reason too, where the C library has it in Japanese.
  locale_t inJapanese = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", nullptr);
  std::string reason = inJapanese ? strerror_l(ENOENT, inJapanese) : "No such file or directory";
  if (inJapanese) freelocale(inJapanese);
#endif
  EXPECT_EQ(japanese("理由: ") + WithDetail(japanese(kHintUnreadable.japanese), reason),
            LineOf(r.out, japanese("理由")));
  EXPECT_EQ(japanese("tddisp はここで終わります: " + k131.substr(0, k131.size() - 1)),
            LineOf(r.out, "tddisp"));
}

TEST_F(TdwhichTest, HelpAndVersionWinWhereverTheyStand) {
  for (const char *locale : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
    if (!tdtest::CanAskForLocale(locale)) continue;
    for (const std::vector<std::string> &args : {std::vector<std::string>{"--help"},
                                                 {"x", "--help"},
                                                 {"--bogus", "--help", "--version"}}) {
      tdtest::RunResult r = tdtest::Run(tdtest::BuiltProgram("tdwhich"), args, Options(locale));
      EXPECT_EQ(0, r.exitCode) << args.back();
      EXPECT_EQ(0u, r.out.find(kUsageLine)) << r.out;
      std::istringstream in(r.out);
      for (std::string line; std::getline(in, line);) EXPECT_LE(tdtest::Columns(line), 80u) << line;
    }
  }
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"--version"}, {"x.doc", "--version"}, {"--version", "--help"}}) {
    tdtest::RunResult r = Tdwhich(args);
    EXPECT_EQ(0, r.exitCode);
    EXPECT_EQ("tdwhich 1.0.0.1 (Tandrel 2.3.0.1)\n", r.out);
  }
  // After "--" it is a file's name.
  tdtest::RunResult file = Tdwhich({"--", "--help"});
  EXPECT_EQ(1, file.exitCode);
  EXPECT_EQ(0u, file.out.find("--help\n"));
}

TEST_F(TdwhichTest, UsageErrorsGiveTheReasonThenTheUsageLine) {
  struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{}, "no FILE given"},
      {{"--"}, "no FILE given"},
      {{"--bogus"}, "unknown option --bogus; put -- before a file that begins with -"},
      {{"memo.doc", "-x.doc"}, "unknown option -x.doc; put -- before a file that begins with -"},
  };
  for (const auto &c : cases) {
    tdtest::RunResult r = Tdwhich(c.args);
    EXPECT_EQ(2, r.exitCode) << c.reason;
    EXPECT_EQ("", r.out);
    EXPECT_EQ("tdwhich: " + c.reason + "\nTry 'tdwhich --help'.\n", r.err);
  }
}

// On a full device; on Windows, which has none, into a pipe closed at its other end.
TEST_F(TdwhichTest, OutputThatCannotBeWrittenEndsWithStatus1) {
#ifndef _WIN32
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
#endif
  SetLibrary("DOC", "TDTESTLIB");
  SetApp("DOC", "App1", Recorder("editor"));
  std::string file = tmp.Write("memo.doc", "1");
  for (const std::string &arg : {std::string("--help"), std::string("--version"), file}) {
#ifdef _WIN32
    tdtest::RunOptions options = Options();
    options.outputClosed = true;
    tdtest::RunResult r = tdtest::Run(tdtest::BuiltProgram("tdwhich"), {arg}, options);
    // The C runtime's reason, which depends on the write that meets the closed pipe.
    EXPECT_EQ(1, r.exitCode) << arg;
    EXPECT_EQ(r.err.rfind("tdwhich: cannot write the output: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
#else
    tdtest::RunResult r = tdtest::Run(
        "/bin/sh", {"-c", "exec \"$0\" \"$1\" >/dev/full", tdtest::BuiltProgram("tdwhich"), arg},
        Options());
    EXPECT_EQ(1, r.exitCode) << arg;
    EXPECT_EQ("tdwhich: cannot write the output: No space left on device\n", r.err) << arg;
#endif
  }
}

}  // namespace
