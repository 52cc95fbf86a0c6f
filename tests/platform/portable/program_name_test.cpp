// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "command_line.h"

namespace {

struct NameCase {
  const char *line;
  const char *rest;
};

const NameCase kNameCases[] = {
    {"", ""},
    {"prog", ""},
    {"prog a b", " a b"},
    {"prog\ta", "\ta"},
    {"C:\\Program Files\\App\\app.exe x", " Files\\App\\app.exe x"},
    {"\"C:\\Program Files\\App\\app.exe\" x", " x"},
    {"\"a b\"c d", "c d"},  // the name ends at its closing quote
    {"\"open to the end", ""},
    {"\"\" x", " x"},
    {" prog", " prog"},          // a leading blank ends an empty name
    {"pro\"g x\" y", " x\" y"},  // a quote inside an unquoted name groups nothing
};

TEST(TDAfterProgramName, TakesTheFirstTokenAsAWindowsProgramDoes) {
  for (const NameCase &c : kNameCases) EXPECT_STREQ(TDAfterProgramName(c.line), c.rest) << c.line;
}

}  // namespace
