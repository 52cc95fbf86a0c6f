// SPDX-License-Identifier: MIT
// A full disk: the write that does not fit fails and leaves nothing of itself, and every value
// written before it stays. Needs a small tmpfs, so root; skipped otherwise.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store_fixture.h"
#include "stress_store.h"

namespace {

class FullDiskTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    disk_ = tmp.Mkdir("disk");
    if (mount("tmpfs", disk_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=200k") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs: " << strerror(errno);
    mounted_ = true;
    // The user hive lives on the small disk.
    configHome = disk_;
    setenv("XDG_CONFIG_HOME", disk_.c_str(), 1);
  }
  void TearDown() override {
    if (mounted_) umount2(disk_.c_str(), MNT_DETACH);
    StoreFixture::TearDown();
  }

  static std::string NameOf(int i) { return "Value" + std::to_string(i); }
  static std::string DataOf(int i) {
    return std::string(8000, static_cast<char>('a' + i % 26)) + std::to_string(i);
  }

  std::string disk_;
  bool mounted_ = false;
};

TEST_F(FullDiskTest, FailedWriteKeepsEarlierValues) {
  const StoreKey key{HKEY_CURRENT_USER, tdtest::ExtensionKey("Full")};
  // 200 kB hold some 20 values of 8 kB with their journal; a hundred cannot fit.
  int written = 0;
  tdtest::RunResult failed;
  for (; written < 100; ++written) {
    failed = tdtest::Run(tdtest::BuiltProgram("tdreg"),
                         {"set", key.Full(), NameOf(written), DataOf(written)}, StoreOptions());
    if (failed.exitCode != 0) break;
  }
  ASSERT_LT(written, 100) << "the disk never filled";
  ASSERT_GT(written, 0) << "not even the first value fitted: " << failed.err;
  EXPECT_EQ(1, std::count(failed.err.begin(), failed.err.end(), '\n')) << failed.err;

  for (int i = 0; i < written; ++i) {
    StoredString stored = ReadStoredString(key, NameOf(i));
    EXPECT_EQ(ERROR_SUCCESS, stored.result) << NameOf(i);
    EXPECT_EQ(DataOf(i), stored.text) << NameOf(i);
  }
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, ReadStoredString(key, NameOf(written)).result)
      << "the failed write left a value";

  // In the process itself the failure is the Windows code for a full disk.
  {
    ScopedKey handle;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(key.root, key.path.c_str(), 0, KEY_WRITE, handle.Out()));
    std::string data = DataOf(written);
    EXPECT_EQ(ERROR_DISK_FULL, RegSetValueExA(handle.Get(), NameOf(written).c_str(), 0, REG_SZ,
                                              reinterpret_cast<const BYTE *>(data.c_str()),
                                              static_cast<DWORD>(data.size() + 1)));
  }
  EXPECT_EQ(DataOf(0), ReadStoredString(key, NameOf(0)).text);
}

}  // namespace
