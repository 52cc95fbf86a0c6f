// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "win_text.h"

namespace {

// Checks the string calls on buffers the caller owns: the pointer or byte count returned, the
// terminator, and the 1024-byte limit of wsprintfA, which includes the NUL.
TEST(StringCalls, CopyAppendAndLength) {
  char buffer[32] = "stale text";
  EXPECT_EQ(lstrcpyA(buffer, "App"), buffer);
  EXPECT_EQ(lstrcatA(buffer, "12"), buffer);
  EXPECT_STREQ(buffer, "App12");
  EXPECT_EQ(lstrlenA(buffer), 5);
  EXPECT_EQ(lstrlenA(""), 0);
}

TEST(StringCalls, FormatReturnsTheBytesStored) {
  char buffer[16];
  EXPECT_EQ(wsprintfA(buffer, "App%d", -1), 5);
  EXPECT_STREQ(buffer, "App-1");
}

TEST(StringCalls, FormatStopsAt1024Bytes) {
  // The 76 bytes past the limit stay '#', so buffer[1024] reveals the first byte of an overrun.
  std::string buffer(1100, '#');
  std::string longText(2000, 'x');
  EXPECT_EQ(wsprintfA(buffer.data(), "%s", longText.c_str()), 1023);
  EXPECT_EQ(std::string(buffer.c_str()), std::string(1023, 'x'));
  EXPECT_EQ(buffer[1024], '#') << "written beyond 1024 bytes";

  // 1023 bytes and the NUL fill the limit exactly, so nothing is cut.
  std::string exact(1023, 'y');
  EXPECT_EQ(wsprintfA(buffer.data(), "%s", exact.c_str()), 1023);
  EXPECT_EQ(std::string(buffer.c_str()), exact);
}

}  // namespace
