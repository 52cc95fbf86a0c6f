// SPDX-License-Identifier: MIT
#include "fill_text.h"

#include <gtest/gtest.h>

namespace {

struct FillCase {
  const char *text;
  std::vector<std::string> values;
  const char *filled;
};

const FillCase kCases[] = {
    {"no placeholder", {"x"}, "no placeholder"},
    {"%s and %s", {"one", "two"}, "one and two"},
    {"%s and %s", {"one"}, "one and %s"},  // a placeholder beyond the values stays
    {"%s", {"one", "two"}, "one"},         // a value beyond the placeholders is dropped
    {"%s, %s", {"%s", "b"}, "%s, b"},      // an inserted value is not filled again
    {"%s%s", {"", "b"}, "b"},
    {"", {"x"}, ""},
};

TEST(TDFillText, FillsEachPlaceholderInTurn) {
  for (const FillCase &c : kCases) EXPECT_EQ(TDFillText(c.text, c.values), c.filled) << c.text;
}

}  // namespace
