// SPDX-License-Identifier: MIT
#include <sys/utsname.h>

#include <cstdio>
#include <cstring>

#include "win_process.h"

namespace {
// Answers version queries from one process-wide platform id, which is NT until the setter changes
// it; passing 0 brings NT back.
DWORD reportedPlatform = VER_PLATFORM_WIN32_NT;
}

void TDSetReportedPlatform(DWORD platformId) {
  reportedPlatform = platformId ? platformId : VER_PLATFORM_WIN32_NT;
}

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info) {
  // The caller fills in the size field beforehand; on a mismatch nothing is written.
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  DWORD major = 0, minor = 0, build = 0;
  if (reportedPlatform == VER_PLATFORM_WIN32_NT) {
    // The kernel's release numbers stand in for the system version.
    utsname un;
    // A release of 6.8.0-45 gives 6, 8 and 0; numbers not parsed stay 0.
    if (uname(&un) == 0) sscanf(un.release, "%u.%u.%u", &major, &minor, &build);
  } else {
    major = 4;  // the version that Windows 95 reports
    build = 950;
  }
  info->dwMajorVersion = major;
  info->dwMinorVersion = minor;
  info->dwBuildNumber = build;
  info->dwPlatformId = reportedPlatform;
  memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  return TRUE;
}
