// The Debian package as scripts/package builds it, in a folder of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"

namespace {

tdtest::RunResult Shell(const std::string &command, const std::vector<std::string> &args,
                        int timeoutMs = 60000) {
  std::vector<std::string> all = {"-c", command, "sh"};
  all.insert(all.end(), args.begin(), args.end());
  tdtest::RunOptions options;
  options.timeoutMs = timeoutMs;
  return tdtest::Run("/bin/sh", all, options);
}

bool HaveTools() {
  return Shell("command -v dpkg-buildpackage && command -v dh && command -v lintian", {})
             .exitCode == 0;
}

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class Package : public testing::Test {
 protected:
  // One build for all the tests, as it takes a while; so CTest runs them as one test.
  static void SetUpTestSuite() {
    if (!HaveTools()) return;
    dir = std::make_unique<tdtest::TempDir>();
    built = Shell("sh \"$1\"/scripts/package \"$2\"", {TANDREL_SOURCE_DIR, dir->Path()}, 600000);
    architecture = Shell("dpkg --print-architecture", {}).out;
    multiarch = Shell("dpkg-architecture -qDEB_HOST_MULTIARCH", {}).out;
    if (!architecture.empty()) architecture.pop_back();
    if (!multiarch.empty()) multiarch.pop_back();
    deb = dir->File("tandrel_" TANDREL_PRODUCT_VERSION "_" + architecture + ".deb");
  }
  static void TearDownTestSuite() { dir.reset(); }

  void SetUp() override {
    if (!HaveTools())
      GTEST_SKIP() << "needs dpkg-dev, debhelper and lintian (sh scripts/install-deps)";
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    ASSERT_EQ(Lines(built.out).back(), deb);
  }

  static std::string Field(const std::string &name) {
    tdtest::RunResult r = Shell("dpkg-deb --field \"$1\" \"$2\"", {deb, name});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  static inline std::unique_ptr<tdtest::TempDir> dir;
  static inline tdtest::RunResult built;
  static inline std::string architecture, multiarch, deb;
};

TEST_F(Package, LintianFindsNoErrorAndNoWarning) {
  tdtest::RunResult r = Shell("lintian --fail-on error,warning \"$1\"", {deb}, 300000);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST_F(Package, DependsOnTheLibrariesItLinksAndTheDesktopTools) {
  std::string depends = Field("Depends");
  // SQLite is linked in (platform/registry), so it is no dependency.
  for (const char *package :
       {"libc6", "libstdc++6", "libqt6widgets6", "shared-mime-info", "desktop-file-utils"})
    EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
  EXPECT_NE(Field("Recommends").find("xdg-utils"), std::string::npos);
  EXPECT_EQ(Field("Version"), TANDREL_PRODUCT_VERSION "\n");
}

TEST_F(Package, InstallsTheTreeUnderUsrWithTheLibraryFolderHoldingLibrariesOnly) {
  tdtest::RunResult r = Shell("dpkg-deb --fsys-tarfile \"$1\" | tar -t", {deb});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> files = Lines(r.out);
  const std::string folder = "./usr/lib/" + multiarch + "/tandrel/";
  std::vector<std::string> inFolder;
  for (const std::string &f : files)
    if (f.rfind(folder, 0) == 0 && f != folder) inFolder.push_back(f.substr(folder.size()));
  EXPECT_EQ(inFolder, (std::vector<std::string>{"private/", "private/tdmsgbox.so", "tddlldoc.so",
                                                "tddlljpg.so", "tddllpic.so"}));
  for (const char *file :
       {"./usr/bin/tddisp", "./usr/bin/tandrel-setup-desktop", "./usr/share/man/man1/tdreg.1.gz",
        "./usr/share/bash-completion/completions/tdreg",
        "./usr/share/applications/tandrel-tddisp.desktop", "./usr/share/doc/tandrel/copyright"})
    EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;
  for (const std::string &f : files) EXPECT_EQ(f.rfind("./usr/", 0) == 0 || f == "./", true) << f;
}

// postinst sets the machine up; removing takes the desktop set-up back; purging removes the store.
TEST_F(Package, MaintainerScriptsRunTheMachineStep) {
  struct Script {
    const char *name, *line;
  } scripts[] = {{"postinst", "tandrel-setup-desktop\n"},
                 {"prerm", "tandrel-setup-desktop --uninstall"},
                 {"postrm", "rm -rf /etc/tandrel\n"}};
  for (const Script &s : scripts) {
    tdtest::RunResult r = Shell("dpkg-deb --ctrl-tarfile \"$1\" | tar -xO ./\"$2\"", {deb, s.name});
    EXPECT_EQ(r.exitCode, 0) << s.name << r.err;
    EXPECT_NE(r.out.find(s.line), std::string::npos) << s.name << ":\n" << r.out;
  }
}

}  // namespace
