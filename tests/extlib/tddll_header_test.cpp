// SPDX-License-Identifier: MIT
// TDDllHeader::Holds at the edges of what was read: a byte beyond the count matches nothing, even
// when memory beyond it holds the expected value.
#include <gtest/gtest.h>

#include "tddll_library.h"

namespace {

struct HoldsCase {
  UINT offset, width;
  DWORD expected;
  bool holds;
};

TEST(TDDllHeaderHolds, MatchesOnlyBytesThatWereRead) {
  // Four bytes were read; the fifth lies beyond the count, as the rest of a read buffer does.
  const BYTE bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A};
  const TDDllHeader header(bytes, 4);
  const HoldsCase cases[] = {
      {0, 4, 0x12345678, true}, {0, 1, 0x12, true},           {3, 1, 0x78, true},
      {2, 2, 0x5678, true},     {0, 4, 0x12345679, false},    {3, 2, 0x789A, false},
      {4, 1, 0x9A, false},      {1, 4, 0x3456789A, false},    {0, 5, 0x9A, false},
      {5, 1, 0x00, false},      {0xFFFFFFFF, 2, 0x00, false}, {1, 0xFFFFFFFF, 0x00, false},
  };
  for (const HoldsCase &c : cases)
    EXPECT_EQ(c.holds, header.Holds(c.offset, c.width, c.expected))
        << "offset " << c.offset << ", width " << c.width;
}

}  // namespace
