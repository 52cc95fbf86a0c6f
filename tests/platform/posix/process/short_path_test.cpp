// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "temp_dir.h"
#include "win_process.h"

namespace {

// Checks that GetShortPathNameA returns an existing path as it is, refuses one that holds a blank
// or a tab, and does not find a missing or empty one. A second test tries buffer sizes around the
// path's length.
TEST(GetShortPathNameA, GivesAnExistingPathWithoutBlanksUnchanged) {
  tdtest::TempDir dir;
  struct Case {
    std::string path;
    DWORD error;  // ERROR_SUCCESS: the path itself comes back
  } cases[] = {
      {dir.Write("memo.doc", "x"), ERROR_SUCCESS},
      {dir.Write("メモ.doc", "x"), ERROR_SUCCESS},
      {dir.Path(), ERROR_SUCCESS},
      {dir.File("missing.doc"), ERROR_FILE_NOT_FOUND},
      {dir.Write("my memo.doc", "x"), ERROR_INVALID_PARAMETER},
      {dir.Write("tab\tmemo.doc", "x"), ERROR_INVALID_PARAMETER},
      {"", ERROR_FILE_NOT_FOUND},
  };
  for (const Case &c : cases) {
    char buffer[512];
    // The fill makes a write by a failing call visible in the first byte.
    memset(buffer, 'x', sizeof buffer);
    SetLastError(ERROR_SUCCESS);
    DWORD length = GetShortPathNameA(c.path.c_str(), buffer, sizeof buffer);
    if (c.error == ERROR_SUCCESS) {
      EXPECT_EQ(length, c.path.size()) << c.path;
      EXPECT_STREQ(buffer, c.path.c_str());
    } else {
      EXPECT_EQ(length, 0u) << c.path;
      EXPECT_EQ(GetLastError(), c.error) << c.path;
      EXPECT_EQ(buffer[0], 'x') << c.path;
    }
  }
}

TEST(GetShortPathNameA, NeedsRoomForTheTerminator) {
  tdtest::TempDir dir;
  std::string path = dir.Write("memo.doc", "x");
  const DWORD length = static_cast<DWORD>(path.size());
  for (DWORD size : {length + 1, length, DWORD{1}, DWORD{0}}) {
    std::string buffer(length + 8, 'x');
    DWORD result = GetShortPathNameA(path.c_str(), buffer.data(), size);
    if (size > length) {
      EXPECT_EQ(result, length);
      // The comparison takes in the terminator and the untouched byte after it.
      EXPECT_EQ(buffer.substr(0, length + 2), path + '\0' + 'x');
    } else {
      // Success counts no terminator but a refusal does: for a path of 20 characters, size 21
      // returns 20 and size 20 returns 21.
      EXPECT_EQ(result, length + 1) << size;
      EXPECT_EQ(buffer, std::string(length + 8, 'x')) << "nothing is written with size " << size;
    }
  }
  // A null buffer with size 0 asks for the size needed.
  EXPECT_EQ(GetShortPathNameA(path.c_str(), nullptr, 0), length + 1);
}

}  // namespace
