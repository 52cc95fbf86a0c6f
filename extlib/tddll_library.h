// SPDX-License-Identifier: MIT
// What the three extension libraries share: each one gives a TDDllLibrary with its own values, and
// the four exports (tddll_exports.cpp) work from it.
#pragma once

#include <span>
#include <string>

#include "tddll.h"
#include "win_types.h"

// The most bytes a library may read from the start of a file.
inline constexpr UINT kTDDllHeaderLimit = 256;

// The first bytes of a file as far as they were read.
class TDDllHeader {
 public:
  TDDllHeader(const BYTE *bytes, UINT count) : bytes_(bytes), count_(count) {}

  // True when the width bytes from offset were read and, taken in file order with the first one
  // most significant, equal expected. A byte that was not read matches nothing.
  bool Holds(UINT offset, UINT width, DWORD expected) const;

 private:
  const BYTE *bytes_;
  UINT count_;
};

using TDDllHeaderTest = int (*)(const TDDllHeader &header);

struct TDDllLibrary {
  // Checked when the library is compiled: the header fits the read buffer and every description
  // fits the caller's buffer.
  consteval TDDllLibrary(UINT size, TDDllHeaderTest test, std::span<const char *const> types)
      : headerSize(size), headerTest(test), descriptions(types) {
    if (size == 0 || size > kTDDllHeaderLimit) throw "header size out of range";
    for (const char *description : types) {
      if (std::char_traits<char>::length(description) >= TDDLL_DESCRIPTION_SIZE)
        throw "description too long";
    }
  }

  UINT headerSize;                            // bytes read from the start of the file
  TDDllHeaderTest headerTest;                 // the type number the bytes show, or 0
  std::span<const char *const> descriptions;  // type n is described by descriptions[n - 1]
};

// Defined by each library.
extern const TDDllLibrary kTDDllLibrary;
