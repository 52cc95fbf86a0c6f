// SPDX-License-Identifier: MIT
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

// Builds the Debian packages once from the source tree and inspects the two .deb files with
// lintian, dpkg-deb and tar; a separate test configures copies of the tree whose changelog has a
// new top entry. Every command goes through Shell, which hands values over as positional
// parameters, so a path with a blank stays one word. The suite's set-up fills static members that
// the tests read. SetUp then stops a test before its body unless the build succeeded and named the
// expected files.
tdtest::RunResult Shell(const std::string &command, const std::vector<std::string> &args,
                        int timeoutMs = 60000) {
  // The word after the command becomes $0, so the caller's arguments start at $1.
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

// The line breaks are dropped and a final one adds no empty entry: "a\nb\n" gives {"a", "b"}.
// SetUp relies on this when it takes the last two entries.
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
    // Without the tools the members stay empty; SetUp skips each test before it reads them.
    if (!HaveTools()) return;
    dir = std::make_unique<tdtest::TempDir>();
    // Nothing can be asserted for a single test here, so the result is kept and SetUp checks it.
    // The build gets ten minutes instead of Shell's default of one.
    built = Shell("sh \"$1\"/scripts/package \"$2\"", {TANDREL_SOURCE_DIR, dir->Path()}, 600000);
    architecture = Shell("dpkg --print-architecture", {}).out;
    multiarch = Shell("dpkg-architecture -qDEB_HOST_MULTIARCH", {}).out;
    // Both commands end their output in a line break, which would otherwise land inside the file
    // names and paths built from it. pop_back on an empty string is undefined, hence the checks.
    if (!architecture.empty()) architecture.pop_back();
    if (!multiarch.empty()) multiarch.pop_back();
    deb = dir->File("tandrel_" TANDREL_PRODUCT_VERSION "_" + architecture + ".deb");
    devDeb = dir->File("tandrel-dev_" TANDREL_PRODUCT_VERSION "_" + architecture + ".deb");
  }
  static void TearDownTestSuite() { dir.reset(); }

  void SetUp() override {
    if (!HaveTools())
      GTEST_SKIP() << "needs dpkg-dev, debhelper and lintian (sh scripts/install-deps)";
    ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    // The script's last two lines must be the package paths, the runtime before the development
    // package; whatever it prints earlier is ignored. The size is asserted first because end() - 2
    // needs two elements.
    std::vector<std::string> lines = Lines(built.out);
    ASSERT_GE(lines.size(), 2u);
    ASSERT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{deb, devDeb}));
  }

  // The value keeps dpkg-deb's final line break, so exact comparisons include "\n". The default
  // package is read at each call, after the suite's set-up has filled it in.
  static std::string Field(const std::string &name, const std::string &package = deb) {
    tdtest::RunResult r = Shell("dpkg-deb --field \"$1\" \"$2\"", {package, name});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  // Names come as tar prints them, in archive order: each starts with "./", and a directory ends
  // in "/".
  static std::vector<std::string> Contents(const std::string &package) {
    tdtest::RunResult r = Shell("dpkg-deb --fsys-tarfile \"$1\" | tar -t", {package});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Lines(r.out);
  }

  // Static because GoogleTest makes a new fixture object for each test, while the build has to
  // outlast them all.
  static inline std::unique_ptr<tdtest::TempDir> dir;
  static inline tdtest::RunResult built;
  static inline std::string architecture, multiarch, deb, devDeb;
};

TEST_F(Package, LintianFindsNoErrorAndNoWarning) {
  tdtest::RunResult r =
      Shell("lintian --pedantic --fail-on error,warning \"$1\" \"$2\"", {deb, devDeb}, 300000);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

// The system's SQLite among them, so that its security updates reach the programs.
TEST_F(Package, DependsOnTheLibrariesItLinksAndTheDesktopTools) {
  std::string depends = Field("Depends");
  // Only the name is searched for, since the field also carries version bounds, as in "libc6 (>=
  // 2.38)".
  for (const char *package : {"libc6", "libstdc++6", "libqt6widgets6", "libsqlite3-0",
                              "shared-mime-info", "desktop-file-utils"})
    EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
  EXPECT_NE(Field("Recommends").find("xdg-utils"), std::string::npos);
  EXPECT_EQ(Field("Version"), TANDREL_PRODUCT_VERSION "\n");
  EXPECT_EQ(Field("Multi-Arch"), "foreign\n");
}

// The kit alone, beside the runtime of the very same version; each architecture's copy can be
// installed beside the others'.
TEST_F(Package, DevelopmentPackageHoldsTheKitAndNeedsTheRuntimeOfItsVersion) {
  EXPECT_EQ(Field("Depends", devDeb), "tandrel (= " TANDREL_PRODUCT_VERSION ")\n");
  EXPECT_EQ(Field("Version", devDeb), TANDREL_PRODUCT_VERSION "\n");
  EXPECT_EQ(Field("Multi-Arch", devDeb), "same\n");
  const std::string cmake = "./usr/lib/" + multiarch + "/cmake/Tandrel/";
  std::vector<std::string> files;
  for (const std::string &f : Contents(devDeb))
    if (f.back() != '/') files.push_back(f);
  // Sorting makes the comparison independent of archive order. The expected list must therefore
  // stay in byte order: '.' sorts before 'V', so TandrelConfig.cmake precedes
  // TandrelConfigVersion.cmake.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(
      files,
      (std::vector<std::string>{
          "./usr/include/tandrel/tddll.h", cmake + "TandrelConfig.cmake",
          cmake + "TandrelConfigVersion.cmake", cmake + "TandrelExtensionLibrary.cmake",
          cmake + "TandrelWindowsResources.cmake", cmake + "tddll.def", cmake + "tddll.map",
          "./usr/share/doc/tandrel-dev/changelog.gz", "./usr/share/doc/tandrel-dev/copyright"}));
  // The reverse check: nothing of the kit may be in the runtime package too, as dpkg refuses to
  // let two packages own the same file.
  for (const std::string &f : Contents(deb))
    EXPECT_TRUE(f.rfind("./usr/include/", 0) != 0 && f.rfind(cmake, 0) != 0) << f;
}

TEST_F(Package, InstallsTheTreeUnderUsrWithTheLibraryFolderHoldingLibrariesOnly) {
  std::vector<std::string> files = Contents(deb);
  const std::string folder = "./usr/lib/" + multiarch + "/tandrel/";
  std::vector<std::string> inFolder;
  // The folder's own entry is left out, and the rest lose the prefix, so
  // "./usr/lib/<multiarch>/tandrel/tddlldoc.so" becomes "tddlldoc.so". The list is not sorted, so
  // it is compared in archive order.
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
  // The line break after the postinst command proves that no option follows it; prerm's text has
  // none, so more may follow on that line.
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

// `dch -v` writes a new entry on top of debian/changelog; its upstream version, without epoch and
// Debian revision, becomes the project's at the next configure, and a version CMake cannot take
// stops the configure with the entry named.
TEST(VersionFromChangelog, TheLatestEntryGivesTheProjectsVersion) {
  struct Case {
    const char *entry, *version;
  } cases[] = {{"2.3.0.2", "2.3.0.2"}, {"1:2.4.0.0-3", "2.4.0.0"}, {"2.4~rc1", nullptr}};
  for (const Case &c : cases) {
    tdtest::TempDir dir;
    // Works on a copy, as the changelog is rewritten. An existing build folder stays out because
    // CMake rejects a cache made for another directory. The steps are joined by &&, so a failed
    // configure also fails the whole command, and its standard output is discarded to leave only
    // the version line in r.out.
    tdtest::RunResult r = Shell(
        "tar -C \"$1\" --exclude=./build --exclude=./.git -cf - . | tar -C \"$2\" -xf - &&"
        " { printf 'tandrel (%s) unstable; urgency=medium\\n\\n  * Next.\\n\\n"
        " -- A <a@example.org>  Mon, 21 Dec 2026 10:00:00 +0000\\n\\n' \"$4\";"
        " cat \"$1\"/debian/changelog; } >\"$2\"/debian/changelog &&"
        " \"$3\" -S \"$2\" -B \"$2\"/build -DBUILD_TESTING=OFF >/dev/null &&"
        " sh \"$2\"/build/packaging/tandrel-setup-desktop --version",
        {TANDREL_SOURCE_DIR, dir.Path(), TANDREL_CMAKE_COMMAND, c.entry}, 120000);
    if (c.version) {
      EXPECT_EQ(r.exitCode, 0) << c.entry << ": " << r.err;
      EXPECT_EQ(r.out, "tandrel-setup-desktop " + std::string(c.version) + " (Tandrel " +
                           c.version + ")\n")
          << c.entry;
    } else {
      EXPECT_NE(r.exitCode, 0) << c.entry;
      // The text names this one entry, so another failing case needs its own expected message.
      EXPECT_NE(r.err.find("debian/changelog: version 2.4~rc1 is not numbers and dots"),
                std::string::npos)
          << r.err;
    }
  }
}

}  // namespace
