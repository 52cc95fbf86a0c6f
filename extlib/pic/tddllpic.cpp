// SPDX-License-Identifier: MIT
// TDDLLPIC: X68K PIC images, which begin with "PIC", against Macintosh PICT pictures.
#include "tddll_library.h"

namespace {

int TestPicHeader(const TDDllHeader &header) { return header.Holds(0, 3, 0x504943) ? 1 : 2; }

constexpr const char *kTypes[] = {"X68K PIC File", "Macintosh PICT File"};

}  // namespace

constinit const TDDllLibrary kTDDllLibrary{3, TestPicHeader, kTypes};
