// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "win_process.h"

namespace {

// Checks the version that GetVersionExA reports: NT by default, another platform while
// TDSetReportedPlatform pins one. The caller must fill in the structure's size first, as this
// helper does; the last test shows other sizes refused.
OSVERSIONINFOA VersionInfo() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  EXPECT_TRUE(GetVersionExA(&info));
  return info;
}

TEST(GetVersionExA, ReportsTheNtPlatformUnlessATestPinsAnother) {
  OSVERSIONINFOA nt = VersionInfo();
  EXPECT_EQ(nt.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_GT(nt.dwMajorVersion, 0u);

  TDSetReportedPlatform(VER_PLATFORM_WIN32_WINDOWS);
  OSVERSIONINFOA win95 = VersionInfo();
  // The pin outlasts the call that set it, so 0 lifts it before the checks and later calls see NT
  // again.
  TDSetReportedPlatform(0);
  EXPECT_EQ(win95.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_WINDOWS));
  EXPECT_EQ(win95.dwMajorVersion, 4u);
  EXPECT_EQ(win95.dwMinorVersion, 0u);

  EXPECT_EQ(VersionInfo().dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
}

TEST(GetVersionExA, FailsForAnotherStructureSize) {
  // One byte too few and four too many both fail: the size must match exactly.
  for (DWORD size : {0u, static_cast<DWORD>(sizeof(OSVERSIONINFOA) - 1),
                     static_cast<DWORD>(sizeof(OSVERSIONINFOA) + 4)}) {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = size;
    info.dwPlatformId = 99;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetVersionExA(&info)) << size;
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(info.dwPlatformId, 99u) << "nothing is written";
  }
}

}  // namespace
