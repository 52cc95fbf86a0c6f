// SPDX-License-Identifier: MIT
// The platform that GetVersionExA reports to a test: chosen through the seam on Linux; on Windows
// Wine's setting for the program, which a test in process cannot change, so that a test of another
// platform is skipped there.
#pragma once

#include <string>

#include "win_process.h"

namespace tdtest {

// Reports the platform for its life, where the process can have it (Held).
class ReportedPlatform {
 public:
#ifdef _WIN32
  explicit ReportedPlatform(DWORD platformId) : platformId_(platformId) {}
  ~ReportedPlatform() = default;
  bool Held() const {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == platformId_;
  }
#else
  explicit ReportedPlatform(DWORD platformId) : platformId_(platformId) {
    TDSetReportedPlatform(platformId);
  }
  ~ReportedPlatform() { TDSetReportedPlatform(0); }
  bool Held() const { return true; }
#endif
  ReportedPlatform(const ReportedPlatform &) = delete;
  ReportedPlatform &operator=(const ReportedPlatform &) = delete;

  // Why the test is skipped when the platform is not held.
  std::string NotHeld() const {
    return "the system reports another platform than " + std::to_string(platformId_) +
           " (Wine's Windows version for the program)";
  }

 private:
  DWORD platformId_;
};

}  // namespace tdtest
