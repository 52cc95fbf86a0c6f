// SPDX-License-Identifier: MIT
// tddisp run by root under a user's settings: it starts nothing that another user chose, and
// tdwhich says so; root's own settings, and an administrator's tdreg there, still serve. Needs
// root; labelled for the root pass.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tddisp_test.h"

namespace {

namespace fs = std::filesystem;

class RootUnderUsersSettingsTest : public TddispTest {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root";
    const passwd *user = getpwnam(TANDREL_TEST_USER);
    if (!user) GTEST_SKIP() << "needs the ordinary user " TANDREL_TEST_USER;
    uid_ = user->pw_uid;
    gid_ = user->pw_gid;
    TddispTest::SetUp();
    SetLibrary("DOC", "TDTESTLIB");
    SetApp("DOC", "App1", Recorder("editor"));
    file_ = tmp.Write("memo.doc", "1");
  }
  // Gives the user's settings folder and everything in it to the ordinary user.
  void GiveSettingsToUser() {
    std::string config = tmp.File("config");
    ASSERT_EQ(0, chown(config.c_str(), uid_, gid_));
    for (const auto &entry : fs::recursive_directory_iterator(config))
      ASSERT_EQ(0, lchown(entry.path().c_str(), uid_, gid_)) << entry.path();
  }
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  std::string file_;
};

TEST_F(RootUnderUsersSettingsTest, StartsNothingThatAnotherUserChose) {
  GiveSettingsToUser();
  const std::string hint = WithDetail(kHintNotYourSettings.english, TANDREL_TEST_USER);
  tdtest::RunOptions options = StoreOptions();
  options.env["LANGUAGE"] = "en";
  options.env["LC_ALL"] = "C.UTF-8";
  tdtest::RunResult r = Tddisp({file_}, options);
  EXPECT_EQ(255, r.exitCode);
  EXPECT_EQ(Said(file_, kOpenFailed.english, hint), r.err);
  EXPECT_FALSE(fs::exists(RecordedPath("editor")));

  tdtest::RunResult w = tdtest::Run(tdtest::BuiltProgram("tdwhich"), {file_}, options);
  EXPECT_EQ(1, w.exitCode);
  EXPECT_NE(std::string::npos, w.out.find("  tddisp stops: " + kCaption + kOpenFailed.english +
                                          "\n  why: " + hint + "\n"))
      << w.out;

  // The administrator may still change the user's settings with tdreg.
  tdtest::RunResult set = tdtest::Run(
      tdtest::BuiltProgram("tdreg"),
      {"set", "HKCU\\Software\\Obrenti\\Tandrel\\DOC", "App2", "/usr/bin/true"}, options);
  EXPECT_EQ(0, set.exitCode) << set.err;
}

TEST_F(RootUnderUsersSettingsTest, RootsOwnSettingsServe) { ExpectOpens(file_, "editor"); }

}  // namespace
