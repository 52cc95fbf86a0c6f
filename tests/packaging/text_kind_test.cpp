// SPDX-License-Identifier: MIT
#include "text_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
  // Names the case in the test's own name and in failure output, so it must be unique and hold
  // only letters, digits and underscores.
  const char *what;
  // A std::string, so that NUL bytes count. A plain literal stops at its first NUL, which is why
  // the cases with NULs pass the length 4.
  std::string bytes;
  TextKind kind;
};

void PrintTo(const TextCase &c, std::ostream *out) { *out << c.what; }

class ClassifyTextCase : public testing::TestWithParam<TextCase> {};

TEST_P(ClassifyTextCase, TellsTheKindFromTheFirstBytes) {
  const std::string &bytes = GetParam().bytes;
  // The size goes along with the pointer, since a NUL does not end the text here.
  EXPECT_EQ(ClassifyText(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()),
            GetParam().kind);
}

// A sequence that the end of the input cuts short still counts: E6 97 begins a three-byte UTF-8
// character, and 96 is a Shift JIS lead byte. C0 80 is an overlong NUL and ED A0 80 would be the
// surrogate D800, so neither is UTF-8. B1 B2 B3 would be half-width katakana, but without a
// double-byte pair they stay plain. A trail byte lies in 40-7E or 80-FC, which rules out 20 and
// 7F.
INSTANTIATE_TEST_SUITE_P(
    TextKind, ClassifyTextCase,
    testing::Values(TextCase{"Utf8Mark", "\xEF\xBB\xBFplain", kUtf8},
                    TextCase{"Utf8MarkCut", "\xEF\xBB", kUtf8},
                    TextCase{"Utf16Little",
                             std::string("\xFF\xFE"
                                         "a\0",
                                         4),
                             kUtf16},
                    TextCase{"Utf16Big", std::string("\xFE\xFF\0a", 4), kUtf16},
                    TextCase{"Utf16WithoutMark", std::string("a\0b\0", 4), kPlain},
                    TextCase{"Ascii", "just text\n", kPlain}, TextCase{"Empty", "", kPlain},
                    TextCase{"Utf8WithoutMark", "\xE6\x97\xA5\xE6\x9C\xAC", kUtf8},
                    TextCase{"Utf8CutAtTheEnd", "ab\xE6\x97", kUtf8},
                    TextCase{"Utf8Overlong", "\xC0\x80", kPlain},
                    TextCase{"Utf8Surrogate", "\xED\xA0\x80", kPlain},
                    TextCase{"ShiftJis", "\x93\xFA\x96\x7B\x8C\xEA", kShiftJis},
                    TextCase{"ShiftJisPairCutAtTheEnd", "\x93\xFA\x96", kShiftJis},
                    TextCase{"ShiftJisHalfWidthOnly", "\xB1\xB2\xB3", kPlain},
                    TextCase{"ShiftJisLeadWithBadTrail", "\x93\x20", kPlain},
                    TextCase{"ShiftJisTrail7F", "\x93\x7F", kPlain},
                    TextCase{"LoneHighByte", "a\x80", kPlain}),
    [](const auto &info) { return std::string(info.param.what); });

}  // namespace
