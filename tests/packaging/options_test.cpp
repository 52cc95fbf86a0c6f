// --help and --version of each command, run as a user would, without a display.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "run_program.h"
#include "store_names.h"
#include "temp_dir.h"

namespace {

struct Command {
  std::string name, path;
  tdtest::RunResult operator()(const std::string &option) const {
    // The script is made executable only when installed.
    if (name == "tandrel-setup-desktop") return tdtest::Run("/bin/sh", {path, option});
    return tdtest::Run(path, {option});
  }
};

std::vector<Command> Commands() {
  return {{"tdreg", tdtest::BuiltProgram("tdreg")},
          {"tdlibcheck", tdtest::BuiltProgram("tdlibcheck")},
          {"tdsetup", tdtest::BuiltProgram("tdsetup")},
          {"tandrel-setup-desktop", TANDREL_SETUP_DESKTOP}};
}

// A value of the version block in a program's file, as readelf shows it.
std::string BlockValue(const std::string &program, const std::string &name) {
  std::string bytes = tdtest::ReadFile(program);
  size_t at = bytes.find(std::string("\0", 1) + name + "=");
  if (at == std::string::npos)
    at = bytes.find(name + "=");  // the first entry of the block
  else
    ++at;
  if (at == std::string::npos) return "";
  at += name.size() + 1;
  return bytes.substr(at, bytes.find('\0', at) - at);
}

TEST(CommandOptions, HelpGivesTheUsageOnStandardOutput) {
  for (const Command &c : Commands()) {
    tdtest::RunResult r = c("--help");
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
    tdtest::RunResult r = c("--version");
    EXPECT_EQ(r.exitCode, 0) << c.name << r.err;
    EXPECT_EQ(r.out, c.name + " " + file + " (Tandrel " + product + ")\n");
    EXPECT_EQ(r.err, "") << c.name;
  }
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
    options.env = display;
    options.env["XDG_CONFIG_HOME"] = tmp.Mkdir("config home");
    options.env["TANDREL_MACHINE_DIR"] = tmp.Mkdir("machine store");
    tdtest::RunResult r = tdtest::Run(tdtest::BuiltProgram("tdsetup"), {}, options);
    std::string which = display.empty() ? "none" : display.begin()->first;
    EXPECT_EQ(r.exitCode, 1) << which << r.err;
    EXPECT_EQ(r.err.rfind("tdsetup: ", 0), 0u) << which << ": " << r.err;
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

}  // namespace
