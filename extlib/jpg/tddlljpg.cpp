// SPDX-License-Identifier: MIT
// TDDLLJPG: JFIF images, standard against progressive by the frame type where the usual layout
// puts it (two quantisation tables after APP0, then the frame header).
#include "tddll_library.h"

namespace {

constexpr UINT kFrameTypeOffset = 159;

int TestJpgHeader(const TDDllHeader &header) {
  if (!header.Holds(6, 4, 0x4A464946)) return 0;  // "JFIF"
  // SOF2, SOF6, SOF10 and SOF14: the progressive processes.
  for (DWORD progressive : {0xC2, 0xC6, 0xCA, 0xCE}) {
    if (header.Holds(kFrameTypeOffset, 1, progressive)) return 2;
  }
  return 1;
}

constexpr const char *kTypes[] = {"Standard Encoded File", "Progressive Encoded File"};

}  // namespace

constinit const TDDllLibrary kTDDllLibrary{255, TestJpgHeader, kTypes};
