// SPDX-License-Identifier: MIT
// A desktop of its own in temporary directories (with blanks in their paths) for running
// tandrel-setup-desktop: the user's XDG directories under HOME, a system configuration directory,
// the installed prefix as the first data directory and, behind it, one with an earlier viewer that
// the caches name for application/msword and image/jpeg. The prefix's bin folder is not on PATH.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "default_rows.h"
#include "installed_tree.h"
#include "store_names.h"

inline constexpr char kEntry[] = "tandrel-tddisp.desktop";
inline const std::string kLibraryKey = tdtest::kTdregLibraryKey;

class DesktopFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tree_.Installed());
    for (const char *tool :
         {"xdg-mime", "update-mime-database", "update-desktop-database", "mimetype"})
      if (!HaveTool(tool))
        GTEST_SKIP()
            << "needs xdg-utils, shared-mime-info, desktop-file-utils and libfile-mimeinfo-perl";
    const tdtest::TempDir &tmp = tree_.Scratch();
    home_ = tmp.Mkdir("home dir");
    systemConfig_ = tmp.Mkdir("etc xdg");
    machine_ = tmp.Mkdir("machine store");
    // xdg-mime splits the data directories at blanks when it reads their caches.
    earlierData_ = tmp.Mkdir("earlier-data");
    options_.env = {{"HOME", home_},
                    {"XDG_CONFIG_HOME", home_ + "/.config"},
                    {"XDG_DATA_HOME", home_ + "/.local/share"},
                    {"XDG_CONFIG_DIRS", systemConfig_},
                    {"XDG_DATA_DIRS", tree_.Path(TANDREL_INSTALL_DATADIR) + ":" + earlierData_},
                    {"TANDREL_MACHINE_DIR", machine_}};
    tmp.Write("earlier-data/applications/viewer.desktop",
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=sh %f\n"
              "MimeType=application/msword;image/jpeg;\n");
    ASSERT_EQ(
        RunTool({"update-desktop-database", earlierData_ + "/applications"}, options_).exitCode, 0);
    userMimeapps_ = home_ + "/.config/mimeapps.list";
    systemMimeapps_ = systemConfig_ + "/mimeapps.list";
  }

  tdtest::RunResult Setup(const std::vector<std::string> &args) {
    std::vector<std::string> command = {tree_.Program("tandrel-setup-desktop")};
    command.insert(command.end(), args.begin(), args.end());
    return RunTool(command, options_);
  }

  std::string Default(const std::string &type) {
    std::string out = RunTool({"xdg-mime", "query", "default", type}, options_).out;
    return out.empty() ? out : out.substr(0, out.size() - 1);
  }

  // A path in the installed data directory.
  std::string DataPath(const std::string &relative) const {
    return tree_.Path(std::string(TANDREL_INSTALL_DATADIR) + "/" + relative);
  }

  tdtest::RunResult Tdreg(const std::vector<std::string> &args) {
    return tdtest::Run(tree_.Program("tdreg"), args, options_);
  }

  // The rows of the system libraries, as absolute paths: the test prefix is not the one the loader
  // searches.
  void AddLibraryRows(const std::vector<std::string> &extensions) {
    for (const std::string &extension : extensions) {
      std::string library = tdtest::LibraryFileOf(extension);
      ASSERT_NE(library, "") << extension;
      ASSERT_EQ(
          Tdreg({"set", kLibraryKey, extension,
                 tree_.Path(std::string(TANDREL_INSTALL_LIBDIR) + "/tandrel/" + library + ".so")})
              .exitCode,
          0);
    }
  }

  // The user's programs for the first count types of the extension; with machine, everyone's.
  void Choose(const std::string &extension, int count, bool machine = false) {
    const std::string key =
        machine ? "HKLM\\" + tdtest::MachineKey(extension) : tdtest::TdregExtensionKey(extension);
    for (int n = 1; n <= count; ++n)
      ASSERT_EQ(Tdreg({"set", key, tdtest::AppValueName(n), "/bin/cat"}).exitCode, 0);
  }

  // xdg-utils takes the first word of an entry's Exec as its program, so the prefix has no blank.
  InstalledTree tree_{"tandrel-prefix"};
  std::string home_, systemConfig_, machine_, earlierData_, userMimeapps_, systemMimeapps_;
  tdtest::RunOptions options_;
};
