#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "installed_tree.h"

namespace fs = std::filesystem;

namespace {

const char kEntry[] = "tandrel-tddisp.desktop\n";
const char kLibraryKey[] = "HKLM\\SOFTWARE\\Obrenti\\Tandrel\\Library";
const char *const kServedTypes[] = {"application/msword", "image/jpeg", "image/x-tandrel-pic"};

// A desktop of its own in temporary directories (all with blanks in their paths): the user's XDG
// directories under HOME, a system configuration directory, the installed prefix as a data directory.
class DesktopSetup : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tree.installed());
    if (!HaveTool("xdg-mime") || !HaveTool("update-mime-database") || !HaveTool("mimetype"))
      GTEST_SKIP() << "needs xdg-utils, shared-mime-info and libfile-mimeinfo-perl";
    const tdtest::TempDir &tmp = tree.scratch();
    home = tmp.mkdir("home dir");
    systemConfig = tmp.mkdir("etc xdg");
    machine = tmp.mkdir("machine store");
    options.env = {{"HOME", home},
                   {"XDG_CONFIG_HOME", home + "/.config"},
                   {"XDG_DATA_HOME", home + "/.local/share"},
                   {"XDG_CONFIG_DIRS", systemConfig},
                   {"XDG_DATA_DIRS", tree.path(TANDREL_INSTALL_DATADIR) + ":/usr/share"},
                   {"PATH", tree.path(TANDREL_INSTALL_BINDIR) + ":" + std::string(getenv("PATH"))},
                   {"TANDREL_MACHINE_DIR", machine}};
    // A handler chosen before, which tddisp is put in front of and which comes back afterwards.
    tmp.write("home dir/.local/share/applications/earlier.desktop",
              "[Desktop Entry]\nType=Application\nName=Earlier\nExec=sh %f\n");
    mimeapps = (user() ? home + "/.config" : systemConfig) + "/mimeapps.list";
    tmp.write(fs::relative(mimeapps, tmp.path()).string(), kEarlierMimeapps);
    pic = tmp.write("some file.pic", "\x00\x0A\x00");
  }

  bool user() const { return GetParam(); }

  tdtest::RunResult Setup(std::vector<std::string> args = {}) {
    if (user()) args.insert(args.begin(), "--user");
    std::vector<std::string> command = {tree.program("tandrel-setup-desktop")};
    command.insert(command.end(), args.begin(), args.end());
    return RunTool(command, options);
  }

  std::string Query(const std::vector<std::string> &args) {
    std::vector<std::string> command = {"xdg-mime", "query"};
    command.insert(command.end(), args.begin(), args.end());
    return RunTool(command, options).out;
  }

  tdtest::RunResult Tdreg(const std::vector<std::string> &args) { return tdtest::run(tree.program("tdreg"), args, options); }

  // Every file of the desktop set-up, with its content and time, to see that a run changed nothing.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const std::string &dir : {home, systemConfig, tree.path(TANDREL_INSTALL_DATADIR)})
      for (const auto &entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
          files[entry.path().string()] =
              tdtest::readFile(entry.path().string()) + "@" +
              std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count());
    return files;
  }

  static constexpr char kEarlierMimeapps[] =
      "[Added Associations]\ntext/plain=earlier.desktop;\n\n[Default Applications]\n"
      "application/msword=earlier.desktop;\ntext/plain=earlier.desktop;\n";

  InstalledTree tree;
  std::string home, systemConfig, machine, mimeapps, pic;
  tdtest::RunOptions options;
};

TEST_P(DesktopSetup, MakesTddispTheHandlerOfTheServedTypes) {
  tdtest::RunResult r = Setup();
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  for (const char *type : kServedTypes) EXPECT_EQ(Query({"default", type}), kEntry) << type;
  EXPECT_EQ(Query({"filetype", pic}), "image/x-tandrel-pic\n");
  EXPECT_EQ(Query({"default", "text/plain"}), "earlier.desktop\n");
}

TEST_P(DesktopSetup, CreatesTheLibraryKeyWithTheDefaultRowsInOrder) {
  ASSERT_EQ(Setup().exitCode, 0);
  tdtest::RunResult list = Tdreg({"list", kLibraryKey});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out, "DOC\nPIC\nJPG\n");
  for (const auto &[name, library] : {std::pair{"DOC", "TDDLLDOC"}, {"PIC", "TDDLLPIC"}, {"JPG", "TDDLLJPG"}}) {
    tdtest::RunResult get = Tdreg({"get", kLibraryKey, name});
    EXPECT_EQ(get.exitCode, 0) << name << get.err;
    EXPECT_EQ(get.out, std::string(library) + "\n") << name;
  }
}

TEST_P(DesktopSetup, LeavesAnExistingLibraryKeyAlone) {
  ASSERT_EQ(Tdreg({"set", kLibraryKey, "TXT", "/opt/tddlltxt.so"}).exitCode, 0);
  const std::string before = Tdreg({"list", kLibraryKey}).out;
  ASSERT_EQ(Setup().exitCode, 0);
  EXPECT_EQ(Tdreg({"list", kLibraryKey}).out, before);
  EXPECT_NE(Tdreg({"get", kLibraryKey, "DOC"}).exitCode, 0);
}

TEST_P(DesktopSetup, ASecondRunChangesNothing) {
  ASSERT_EQ(Setup().exitCode, 0);
  const auto files = Snapshot();
  const std::string key = Tdreg({"list", kLibraryKey}).out;
  tdtest::RunResult again = Setup();
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(Snapshot(), files);
  EXPECT_EQ(Tdreg({"list", kLibraryKey}).out, key);
}

TEST_P(DesktopSetup, UninstallGivesBackTheEarlierHandlersAndRemovesTheType) {
  ASSERT_EQ(Setup().exitCode, 0);
  tdtest::RunResult r = Setup({"--uninstall"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(tdtest::readFile(mimeapps), kEarlierMimeapps);
  EXPECT_EQ(Query({"default", "application/msword"}), "earlier.desktop\n");
  EXPECT_NE(Query({"default", "image/jpeg"}), kEntry);
  EXPECT_NE(Query({"filetype", pic}), "image/x-tandrel-pic\n");
  // The store keeps its rows: they belong to the administrator and the users.
  EXPECT_EQ(Tdreg({"get", kLibraryKey, "DOC"}).out, "TDDLLDOC\n");
  tdtest::RunResult twice = Setup({"--uninstall"});
  EXPECT_EQ(twice.exitCode, 0) << twice.err;
  EXPECT_EQ(twice.out, "");
}

TEST_P(DesktopSetup, UninstallRemovesAnAssociationFileItCreated) {
  fs::remove(mimeapps);
  ASSERT_EQ(Setup().exitCode, 0);
  ASSERT_TRUE(fs::exists(mimeapps));
  ASSERT_EQ(Setup({"--uninstall"}).exitCode, 0);
  EXPECT_FALSE(fs::exists(mimeapps));
}

INSTANTIATE_TEST_SUITE_P(Packaging, DesktopSetup, testing::Bool(),
                         [](const auto &info) { return info.param ? "User" : "System"; });

TEST(DesktopSetupUsage, RejectsUnknownOptions) {
  InstalledTree tree;
  ASSERT_TRUE(tree.installed());
  tdtest::RunResult r = tdtest::run(tree.program("tandrel-setup-desktop"), {"--system"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("usage: tandrel-setup-desktop [--user] [--uninstall]"), std::string::npos);
}

}  // namespace
