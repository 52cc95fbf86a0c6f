// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "pinned_code_page.h"

namespace {

struct UpperCase {
  const char *name;
  UINT codePage;
  // Cases with bytes behind the NUL pass an explicit length, as a literal alone would end at the
  // NUL.
  std::string in;   // the whole buffer, bytes behind the NUL included
  std::string out;  // the whole buffer afterwards
};
void PrintTo(const UpperCase &c, std::ostream *os) { *os << c.name; }

class CharUpper : public testing::TestWithParam<UpperCase> {};

TEST_P(CharUpper, UpperCasesInPlace) {
  const UpperCase &c = GetParam();
  // Must come before the call, because the code page decides which bytes are lead bytes.
  PinnedCodePage pin(c.codePage);
  std::string buffer = c.in;
  // The result has to be the very pointer passed in, not a copy.
  EXPECT_EQ(CharUpperA(buffer.data()), buffer.data());
  // Compares the full length, so a change behind the NUL is caught as well.
  EXPECT_EQ(buffer, c.out);
}

// In LoneLeadByteAtEnd the 81 is followed by the NUL. Were the NUL taken as its second byte, the
// walk would run on and turn "zz" into "ZZ". Under UTF-8 the same 83 61 is a stray byte, which is
// kept, and an "a", which becomes "A".
INSTANTIATE_TEST_SUITE_P(
    Cases, CharUpper,
    testing::Values(UpperCase{"Letters", CP_UTF8, "memo.doc azAZ09_", "MEMO.DOC AZAZ09_"},
                    // 83 61 is one character in code page 932 whose second byte is the code of "a".
                    UpperCase{"TrailByteKeptUnder932", 932,
                              "a\x83\x61"
                              "b",
                              "A\x83\x61"
                              "B"},
                    UpperCase{"SameBytesUnderUtf8", CP_UTF8,
                              "a\x83\x61"
                              "b",
                              "A\x83"
                              "AB"},
                    UpperCase{"LoneLeadByteAtEnd", 932, std::string("ab\x81\0zz", 6),
                              std::string("AB\x81\0zz", 6)},
                    UpperCase{"StopsAtTheNul", CP_UTF8, std::string("a\0b", 3),
                              std::string("A\0b", 3)}),
    [](const testing::TestParamInfo<UpperCase> &info) { return std::string(info.param.name); });

}  // namespace
