// SPDX-License-Identifier: MIT
// TDDLLDOC: word-processor documents (compound files and the older document header) against plain
// text.
#include "tddll_library.h"

namespace {

int TestDocHeader(const TDDllHeader &header) {
  if (header.Holds(0, 4, 0xD0CF11E0) && header.Holds(4, 4, 0xA1B11AE1)) return 1;  // compound file
  if (header.Holds(0, 4, 0x94A62E00)) return 1;  // document header
  return 2;
}

constexpr const char *kTypes[] = {"Microsoft Word Document File", "Plain Text File"};

}  // namespace

constinit const TDDllLibrary kTDDllLibrary{8, TestDocHeader, kTypes};
