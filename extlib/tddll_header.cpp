// SPDX-License-Identifier: MIT
#include "tddll_library.h"

bool TDDllHeader::Holds(UINT offset, UINT width, DWORD expected) const {
  // Testing offset first keeps count_ - offset from wrapping below zero, as offset + width could
  // overflow.
  if (offset > count_ || width > count_ - offset) return false;
  DWORD word = 0;
  for (UINT i = 0; i < width; ++i) word = word << 8 | bytes_[offset + i];
  return word == expected;
}
