// SPDX-License-Identifier: MIT
// Type descriptions, count and version of each library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "library.h"

namespace {

// Checks each library in kLibraryValues for the result and text getAppInfo gives for type numbers
// inside and outside 1 to 2, and for its type count and version. Each test loads its own Library
// by the parameter's name and stops at once when that fails, since the later calls need it loaded.
class EachLibrary : public testing::TestWithParam<LibraryValues> {};

TEST_P(EachLibrary, DescribesItsTwoTypes) {
  const LibraryValues &v = GetParam();
  Library library(v.library);
  ASSERT_TRUE(library.Loaded());
  const struct {
    int number;
    int result;
    const char *description;
  } cases[] = {{1, 1, v.type1},
               {2, 1, v.type2},
               {0, 0, "Unknown File Type"},
               {-1, 0, "Unknown File Type"},
               {3, 0, "Unknown File Type"},
               {INT32_MIN, 0, "Unknown File Type"}};
  for (const auto &c : cases) {
    char buffer[TDDLL_DESCRIPTION_SIZE];
    // The marker shows how far the call writes: "Unknown File Type" has 17 characters, so its
    // terminator is buffer[17] and buffer[18] must still be '#'.
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(library.getAppInfo(c.number, buffer), c.result) << c.number;
    EXPECT_STREQ(buffer, c.description) << c.number;
    EXPECT_EQ(buffer[strlen(c.description) + 1], '#')
        << "wrote past the terminator for " << c.number;
  }
}

TEST_P(EachLibrary, CountsTwoTypesAtVersion100) {
  Library library(GetParam().library);
  ASSERT_TRUE(library.Loaded());
  EXPECT_EQ(library.getAppCount(), 2);
  EXPECT_EQ(library.getVersion(), 0x0100);
}

INSTANTIATE_TEST_SUITE_P(Libraries, EachLibrary, testing::ValuesIn(kLibraryValues),
                         [](const testing::TestParamInfo<LibraryValues> &info) {
                           return std::string(info.param.library);
                         });

}  // namespace
