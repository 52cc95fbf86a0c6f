// SPDX-License-Identifier: MIT
// --help and --version of each command, run as a user would, without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "run_program.h"
#include "store_names.h"
#include "temp_dir.h"
#include "test_env.h"
#ifdef _WIN32
#include <windows.h>

#include "pe_exports.h"
#endif

namespace {

struct Command {
  std::string name, path;
  tdtest::RunResult operator()(const std::string &option) const {
    return Run(std::vector<std::string>{option});
  }
  // The script is made executable only when installed.
  tdtest::RunResult Run(const std::vector<std::string> &args,
                        const tdtest::RunOptions &options = {}) const {
    std::vector<std::string> all = args;
    if (name != "tandrel-setup-desktop") return tdtest::Run(path, all, options);
    all.insert(all.begin(), path);
    return tdtest::Run("/bin/sh", all, options);
  }
  // The same with standard output on a device that is always full; Windows has none, and a pipe
  // closed at its other end stands for it there.
  tdtest::RunResult ToFullDevice(const std::vector<std::string> &args,
                                 const tdtest::RunOptions &options = {}) const {
#ifdef _WIN32
    tdtest::RunOptions closed = options;
    closed.outputClosed = true;
    return tdtest::Run(path, args, closed);
#else
    std::vector<std::string> all = {"-c", "exec \"$@\" > /dev/full", "sh"};
    if (name == "tandrel-setup-desktop") all.push_back("/bin/sh");
    all.push_back(path);
    all.insert(all.end(), args.begin(), args.end());
    return tdtest::Run("/bin/sh", all, options);
#endif
  }
};

// The command-line programs of the build: on Windows TDSETUP.EXE is a window alone.
std::vector<Command> Commands() {
  return {{"tdreg", tdtest::BuiltProgram("tdreg")},
          {"tdlibcheck", tdtest::BuiltProgram("tdlibcheck")},
          {"tdwhich", tdtest::BuiltProgram("tdwhich")},
#ifndef _WIN32
          {"tdsetup", tdtest::BuiltProgram("tdsetup")},
          {"tandrel-setup-desktop", TANDREL_SETUP_DESKTOP}
#endif
  };
}

// The user's language as the programs read it; LANGUAGE would come first.
tdtest::RunOptions InLanguage(const std::string &locale) {
  tdtest::RunOptions options;
  options.env = {{"LC_ALL", locale}, {"LANGUAGE", std::nullopt}};
  return options;
}
const tdtest::RunOptions kEnglish = InLanguage("en_US.UTF-8");

// A value of the version block in a program's file, as readelf shows it; on Windows as the system
// reads the version resource, whose numbers ("2, 3, 0, 1") the programs show joined by dots.
std::string BlockValue(const std::string &program, const std::string &name) {
#ifdef _WIN32
  std::string value = ReadPeVersionValue(program, name).value_or("");
  for (size_t at; (at = value.find(", ")) != std::string::npos;) value.replace(at, 2, ".");
  return value;
#else
  std::string bytes = tdtest::ReadFile(program);
  size_t at = bytes.find(std::string("\0", 1) + name + "=");
  if (at == std::string::npos)
    at = bytes.find(name + "=");  // the first entry of the block
  else
    ++at;
  if (at == std::string::npos) return "";
  at += name.size() + 1;
  return bytes.substr(at, bytes.find('\0', at) - at);
#endif
}

TEST(CommandOptions, HelpGivesTheUsageOnStandardOutput) {
  for (const Command &c : Commands()) {
    tdtest::RunResult r = c.Run({"--help"}, kEnglish);
    EXPECT_EQ(r.exitCode, 0) << c.name << r.err;
    EXPECT_EQ(r.out.rfind("usage: " + c.name, 0), 0u) << c.name << ": " << r.out;
    EXPECT_NE(r.out.find("--version"), std::string::npos) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
  }
}

TEST(CommandOptions, VersionComesFromTheVersionBlock) {
  for (const Command &c : Commands()) {
    // The script has no block; it carries the product's version.
    bool script = c.name == "tandrel-setup-desktop";
    std::string file = script ? TANDREL_PRODUCT_VERSION : BlockValue(c.path, "FileVersion");
    std::string product = script ? TANDREL_PRODUCT_VERSION : BlockValue(c.path, "ProductVersion");
    ASSERT_NE(file, "") << c.name;
    tdtest::RunResult r = c.Run({"--version"}, kEnglish);
    EXPECT_EQ(r.exitCode, 0) << c.name << r.err;
    EXPECT_EQ(r.out, c.name + " " + file + " (Tandrel " + product + ")\n");
    EXPECT_EQ(r.err, "") << c.name;
  }
}

TEST(CommandOptions, HelpLinesFitIn80Columns) {
  for (const Command &c : Commands()) {
    for (const char *locale : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
      if (!tdtest::CanAskForLocale(locale)) continue;
      tdtest::RunResult r = c.Run({"--help"}, InLanguage(locale));
      size_t start = 0;
      for (size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(tdtest::Columns(r.out.substr(start, end - start)), 80u)
            << c.name << " " << locale << ": " << r.out.substr(start, end - start);
      EXPECT_EQ(start, r.out.size()) << c.name << ": the help ends in a line break";
    }
  }
}

// One style for every program: a bad option is its reason and where the help is, status 2; -h is
// --help; a version that cannot be written is status 1. In the user's language.
TEST(CommandOptions, EveryProgramAnswersInOneStyle) {
  const struct {
    const char *locale;
    const char *tryHelp;  // %s: the program
  } languages[] = {
      {"en_US.UTF-8", "Try '%s --help'."},
      {"ja_JP.UTF-8", "'%s --help' で使い方を表示します。"},
      {"C", "'%s --help' で使い方を表示します。"},
  };
  for (const Command &c : Commands()) {
    for (const auto &language : languages) {
      if (!tdtest::CanAskForLocale(language.locale)) continue;
      // The script has its texts in English alone.
      bool script = c.name == "tandrel-setup-desktop";
      std::string tryHelp = script ? "Try '%s --help'." : language.tryHelp;
      tryHelp.replace(tryHelp.find("%s"), 2, c.name);
      const std::string where = c.name + " " + language.locale;
      tdtest::RunOptions options = InLanguage(language.locale);

#ifdef _WIN32
      tryHelp = tdtest::InCodePage(tryHelp, GetACP());  // as the program writes it
#endif

      tdtest::RunResult bad = c.Run({"--bogus"}, options);
      EXPECT_EQ(bad.exitCode, 2) << where;
      EXPECT_EQ(bad.out, "") << where;
      size_t end = bad.err.find('\n');
      ASSERT_NE(end, std::string::npos) << where << ": " << bad.err;
      std::string reason = bad.err.substr(0, end);
      EXPECT_EQ(reason.rfind(c.name + ": ", 0), 0u) << where << ": " << reason;
      EXPECT_NE(reason.find("--bogus"), std::string::npos) << where << ": " << reason;
      EXPECT_EQ(bad.err.substr(end + 1), tryHelp + "\n") << where;

      tdtest::RunResult shortHelp = c.Run({"-h"}, options);
      tdtest::RunResult longHelp = c.Run({"--help"}, options);
      EXPECT_EQ(shortHelp.exitCode, 0) << where << shortHelp.err;
      EXPECT_EQ(longHelp.exitCode, 0) << where << longHelp.err;
      EXPECT_EQ(shortHelp.out.rfind("usage: " + c.name, 0), 0u) << where << shortHelp.out;
      EXPECT_EQ(shortHelp.out, longHelp.out) << where;
      EXPECT_EQ(shortHelp.err + longHelp.err, "") << where;

      tdtest::RunResult full = c.ToFullDevice({"--version"}, options);
      EXPECT_EQ(full.exitCode, 1) << where << full.err;
      EXPECT_EQ(full.err.rfind(c.name + ": ", 0), 0u) << where << ": " << full.err;
      EXPECT_EQ(full.err.find('\n'), full.err.size() - 1) << where << ": " << full.err;
    }
  }
}

// The reason on a line of its own, then where the help is, then status 2; nothing on standard
// output.
TEST(CommandOptions, UsageErrorsGiveTheReasonAndWhereTheHelpIs) {
  const Command tdlibcheck = {"tdlibcheck", tdtest::BuiltProgram("tdlibcheck")};
#ifndef _WIN32
  const Command tdsetup = {"tdsetup", tdtest::BuiltProgram("tdsetup")};
  const Command script = {"tandrel-setup-desktop", TANDREL_SETUP_DESKTOP};
#endif
  const struct {
    Command command;
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {tdlibcheck, {}, "no LIBRARY given"},
      {tdlibcheck, {"TDDLLDOC", "TDDLLJPG"}, "one LIBRARY at a time"},
      {tdlibcheck, {""}, "LIBRARY is empty"},
      {tdlibcheck, {"--types"}, "no LIBRARY given"},
#ifndef _WIN32
      {tdsetup, {"--bogus"}, "unknown option: --bogus"},
      {tdsetup, {"--machine", "memo.doc"}, "unexpected argument: memo.doc"},
      {tdsetup, {"--machine", "--bogus"}, "unknown option: --bogus"},
      {tdsetup, {"memo.doc"}, "unexpected argument: memo.doc"},
      {script, {"--bogus"}, "unknown option: --bogus"},
      {script,
       {"--user", "--default-for-all"},
       "--default-for-all is for the machine step, not with --user"},
#endif
  };
  for (const auto &c : cases) {
    tdtest::RunResult r = c.command.Run(c.args, kEnglish);
    EXPECT_EQ(r.exitCode, 2) << c.command.name;
    EXPECT_EQ(r.err, c.command.name + ": " + c.reason + "\nTry '" + c.command.name + " --help'.\n");
    EXPECT_EQ(r.out, "") << c.command.name;
  }
}

#ifndef _WIN32
// The rest is of the Linux build alone: the full device's own reason (Windows has no such device;
// a closed pipe stands for it above), tdreg on a store of hive files, the man pages, tdsetup
// without a display (TDSETUP.EXE is a window alone), and tddisp starting a shell script.
// A full disk or a closed pipe must not look like success to a script.
TEST(CommandOptions, OutputThatCannotBeWrittenExitsWith1) {
  tdtest::TempDir tmp;
  tdtest::RunOptions store;
  store.env = {{"TANDREL_MACHINE_DIR", tmp.Mkdir("machine store")},
               {"XDG_CONFIG_HOME", tmp.Mkdir("config home")},
               {"LC_ALL", "en_US.UTF-8"}};
  const Command tdreg = {"tdreg", tdtest::BuiltProgram("tdreg")};
  ASSERT_EQ(tdreg.Run({"set", tdtest::kTdregLibraryKey, "DOC", "TDDLLDOC"}, store).exitCode, 0);
  for (const Command &c : Commands()) {
    for (const char *option : {"--help", "--version"}) {
      tdtest::RunResult r = c.ToFullDevice({option});
      EXPECT_EQ(r.exitCode, 1) << c.name << " " << option << ": " << r.err;
      EXPECT_NE(r.err, "") << c.name << " " << option;
    }
  }
  const struct {
    Command command;
    std::vector<std::string> args;
  } outputs[] = {
      {tdreg, {"get", tdtest::kTdregLibraryKey, "DOC"}},
      {tdreg, {"list", tdtest::kTdregLibraryKey}},
      {tdreg, {"export"}},
      {{"tdlibcheck", tdtest::BuiltProgram("tdlibcheck")}, {"TDDLLDOC"}},
  };
  for (const auto &o : outputs) {
    tdtest::RunResult r = o.command.ToFullDevice(o.args, store);
    EXPECT_EQ(r.exitCode, 1) << o.command.name << " " << o.args[0] << ": " << r.err;
    EXPECT_NE(r.err.find(o.command.name + ": cannot write the output: No space left on device"),
              std::string::npos)
        << o.command.name << " " << o.args[0] << ": " << r.err;
  }
}

// The pages name the paths of this build's configuration, and tddisp's messages in both languages.
TEST(ManPages, CarryTheConfiguredPathsAndBothLanguagesMessages) {
  const std::string man = TANDREL_MAN_DIR;
  for (const char *page : {"tddisp.1", "tdsetup.1", "tdreg.1", "tdlibcheck.1", "tdwhich.1",
                           "tandrel-setup-desktop.1"}) {
    std::string text = tdtest::ReadFile(man + "/" + page);
    // An empty text would pass every search below that expects to find nothing.
    ASSERT_NE(text, "") << page;
    // Names left over from an unfilled template. The single "@" makes the rule strict: no page may
    // hold that character anywhere, not even in an address.
    for (const char *placeholder : {"sysconfdir", "libdir", "datadir", "@"})
      EXPECT_EQ(text.find(placeholder), std::string::npos) << page << " holds " << placeholder;
    EXPECT_EQ(text.find("message 131"), std::string::npos) << page;
  }
  const std::string tddisp = tdtest::ReadFile(man + "/tddisp.1");
  // Two configured folders, then each message in Japanese followed by its English counterpart.
  for (const std::string &text :
       {std::string(TANDREL_MACHINE_HIVE_DIR), std::string(TANDREL_LIBRARY_DIR),
        std::string("レジストリのオープンに失敗しました"),
        std::string("Could not open Tandrel's settings."),
        std::string("実行ファイルが見つかりません"),
        std::string("Cannot find the executable file."),
        std::string("レジストリからの読み込みに失敗しました"),
        std::string("Could not read from Tandrel's settings."),
        std::string("ファイルの種類が不明です"), std::string("The type of the file is unknown.")})
    EXPECT_NE(tddisp.find(text), std::string::npos) << text;
  EXPECT_NE(tdtest::ReadFile(man + "/tdreg.1").find(TANDREL_MACHINE_HIVE_DIR "/machine.hive"),
            std::string::npos);
  EXPECT_NE(tdtest::ReadFile(man + "/tdlibcheck.1").find(TANDREL_LIBRARY_DIR), std::string::npos);
}

// Neither variable, an X display that is not there, a kWayland socket that is not there.
TEST(CommandOptions, TdsetupWithoutADisplayGivesOneLineAndStatusOne) {
  tdtest::TempDir tmp;
  const std::map<std::string, std::optional<std::string>> displays[] = {
      {},
      {{"DISPLAY", ":4093"}},
      {{"WAYLAND_DISPLAY", "no-such-wayland-socket"}, {"XDG_RUNTIME_DIR", tmp.Path()}},
  };
  for (const auto &display : displays) {
    tdtest::RunOptions options;
    // The assignment replaces the whole map, so the two store folders have to be added after it.
    options.env = display;
    options.env["XDG_CONFIG_HOME"] = tmp.Mkdir("config home");
    options.env["TANDREL_MACHINE_DIR"] = tmp.Mkdir("machine store");
    tdtest::RunResult r = tdtest::Run(tdtest::BuiltProgram("tdsetup"), {}, options);
    std::string which = display.empty() ? "none" : display.begin()->first;
    EXPECT_EQ(r.exitCode, 1) << which << r.err;
    EXPECT_EQ(r.err.rfind("tdsetup: ", 0), 0u) << which << ": " << r.err;
    // The first line break must be the last character, which means exactly one line. Empty output
    // would make both sides npos and pass, but the prefix check before this one rejects it.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << which << ": " << r.err;
    EXPECT_EQ(r.out, "") << which;
  }
}

// An argument that looks like an option is the file to open: --help.doc is served, --help (no
// extension) ends with tddisp's message, never with a usage text.
TEST(CommandOptions, TddispTakesAnOptionLikeArgumentAsTheFile) {
  tdtest::TempDir tmp;
  tdtest::RunOptions options;
  options.env = {{"TANDREL_MACHINE_DIR", tmp.Mkdir("machine store")},
                 {"XDG_CONFIG_HOME", tmp.Mkdir("config home")}};
  options.cwd = tmp.Path();
  const std::string record = tmp.File("handed over");
  const std::string editor =
      tmp.Script("editor", "printf '%s\\n' \"$@\" > '" + record + ".part' && mv '" + record +
                               ".part' '" + record + "'");
  auto run = [&](const std::string &program, const std::vector<std::string> &args) {
    return tdtest::Run(tdtest::BuiltProgram(program), args, options);
  };
  ASSERT_EQ(run("tdreg", {"set", tdtest::kTdregLibraryKey, "DOC", "TDDLLDOC"}).exitCode, 0);
  ASSERT_EQ(run("tdreg", {"set", tdtest::TdregExtensionKey("DOC"), "App2", editor}).exitCode, 0);
  tmp.Write("--help", "plain text\n");
  tmp.Write("--help.doc", "plain text\n");

  tdtest::RunResult help = run("tddisp", {"--help"});
  EXPECT_EQ(help.exitCode, 255) << help.err;
  EXPECT_EQ(help.out, "");
  EXPECT_EQ(help.err.rfind("Rozovud Orerarudur: ", 0), 0u) << help.err;

  tdtest::RunResult served = run("tddisp", {"--help.doc"});
  EXPECT_EQ(served.exitCode, 0) << served.err;
  ASSERT_TRUE(tdtest::WaitForFile(record)) << served.err;
  // The file arrives as a path, so the program cannot read it as an option.
  EXPECT_EQ(tdtest::ReadFile(record), "./--help.doc\n");
}

#endif

}  // namespace
