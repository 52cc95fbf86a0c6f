// SPDX-License-Identifier: MIT
// Pins the system code page for the life of a test.
#pragma once

#include "win_text.h"

class PinnedCodePage {
 public:
  explicit PinnedCodePage(UINT codePage) { TDSetCodePage(codePage); }
  ~PinnedCodePage() { TDSetCodePage(0); }
  PinnedCodePage(const PinnedCodePage &) = delete;
  PinnedCodePage &operator=(const PinnedCodePage &) = delete;
};
