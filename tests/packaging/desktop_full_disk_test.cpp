// SPDX-License-Identifier: MIT
// A mimeapps.list on a full disk: the step fails with one line, and the old file stays whole.
// Needs a small tmpfs, so root; skipped otherwise.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop_setup_fixture.h"
#include "scoped_fd.h"

namespace fs = std::filesystem;

namespace {

// Puts the user's or the machine's configuration directory on a 200 KB tmpfs, fills it up and runs
// the set-up step that has to change the mimeapps.list there. SetUp mounts the disk and points the
// case's XDG variable at it. The test writes its rows, choices and old file before it calls Fill,
// because nothing more fits afterwards. TearDown detaches the disk only if the mount succeeded.
struct FullDiskCase {
  const char *name;
  const char *variable;  // the configuration directory that is put on the small disk
  std::vector<std::string> args;
};

void PrintTo(const FullDiskCase &c, std::ostream *out) { *out << c.name; }

class DesktopFullDisk : public DesktopFixture, public testing::WithParamInterface<FullDiskCase> {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a tmpfs";
    DesktopFixture::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function alone, so this one
    // has to stop by itself before it mounts anything.
    if (IsSkipped() || HasFatalFailure()) return;
    disk_ = tree_.Scratch().Mkdir("small disk");
    if (mount("tmpfs", disk_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=200k") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs: " << strerror(errno);
    mounted_ = true;
    options_.env[GetParam().variable] = disk_;
  }
  void TearDown() override {
    if (mounted_) umount2(disk_.c_str(), MNT_DETACH);
  }

  // Writes to a file on the disk until no byte more fits.
  void Fill() {
    const std::string filler = disk_ + "/filler";
    ScopedFd fd(open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    ASSERT_TRUE(fd) << strerror(errno);
    const std::string block(4096, 'x');
    ssize_t written;
    while ((written = write(fd.Get(), block.data(), block.size())) > 0) {
    }
    // Kept at once, before another call can change errno. The loop must have ended on ENOSPC, not
    // on some other error or a write of 0 bytes.
    const int error = errno;
    ASSERT_EQ(written, -1);
    ASSERT_EQ(error, ENOSPC) << strerror(error);
  }

  std::string disk_;
  bool mounted_ = false;
};

TEST_P(DesktopFullDisk, FailsWithOneLineAndLeavesTheOldFileWhole) {
  AddLibraryRows({"DOC", "PIC", "JPG"});
  Choose("DOC", 2);
  // Chosen for everyone as well, so that the machine step, which ignores the user's own programs,
  // also finds both DOC types chosen and goes on to the file.
  Choose("DOC", 2, true);
  const std::string mimeapps = disk_ + "/mimeapps.list";
  const std::string earlier =
      "[Default "
      "Applications]\r\napplication/msword=viewer.desktop;\r\ntext/plain=viewer.desktop;\r\n";
  tree_.Scratch().Write(fs::relative(mimeapps, tree_.Scratch().Path()).string(), earlier);
  Fill();

  tdtest::RunResult r = Setup(GetParam().args);
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.rfind("tandrel-setup-desktop: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(mimeapps), std::string::npos) << r.err;
  EXPECT_EQ(tdtest::ReadFile(mimeapps), earlier);
  for (const auto &entry : fs::directory_iterator(disk_))
    EXPECT_NE(entry.path().filename().string().rfind(".mimeapps.list.", 0), 0u)
        << "the new file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Packaging, DesktopFullDisk,
    testing::Values(FullDiskCase{"UserStep", "XDG_CONFIG_HOME", {"--user"}},
                    FullDiskCase{"MachineStep", "XDG_CONFIG_DIRS", {"--default-for-all"}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
