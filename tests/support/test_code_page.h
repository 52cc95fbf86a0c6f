// SPDX-License-Identifier: MIT
// The system code page that a test needs: pinned on Linux; on Windows the process's own ANSI code
// page, which Wine takes from LANG (932 under ja_JP.UTF-8, 1252 under en_US.UTF-8), so that a test
// of another one is skipped there.
#pragma once

#include <string>

#include "win_text.h"

namespace tdtest {

// A code page without lead bytes.
#ifdef _WIN32
inline constexpr UINT kCodePageWithoutLeadBytes = 1252;
#else
inline constexpr UINT kCodePageWithoutLeadBytes = CP_UTF8;
#endif

// Holds the code page for its life, where the process can have it (Held).
class TestCodePage {
 public:
#ifdef _WIN32
  explicit TestCodePage(UINT codePage) : codePage_(codePage) {}
  ~TestCodePage() = default;
  bool Held() const { return GetACP() == codePage_; }
#else
  explicit TestCodePage(UINT codePage) : codePage_(codePage) { TDSetCodePage(codePage); }
  ~TestCodePage() { TDSetCodePage(0); }
  bool Held() const { return true; }
#endif
  TestCodePage(const TestCodePage &) = delete;
  TestCodePage &operator=(const TestCodePage &) = delete;

  // Why the test is skipped when the code page is not held.
  std::string NotHeld() const {
    return "the process's code page is " + std::to_string(GetACP()) + ", not " +
           std::to_string(codePage_) + " (Wine takes it from LANG)";
  }

 private:
  UINT codePage_;
};

}  // namespace tdtest
