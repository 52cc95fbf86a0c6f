// SPDX-License-Identifier: MIT
// The folder that Browse starts in: the path box's text up to its last separator.
#include <gtest/gtest.h>
#include <windows.h>

#include "framework/file_dialog.h"

namespace {

struct FolderCase {
  const char *name;
  const char *path;
  const char *folder;
};

const FolderCase kFolderCases[] = {
    {"FileInAFolder", "C:\\Program Files\\Viewer\\viewer.exe", "C:\\Program Files\\Viewer"},
    {"FileAtTheDrivesRoot", "C:\\viewer.exe", "C:\\"},
    {"FileAtTheRoot", "\\viewer.exe", "\\"},
    {"ForwardSlashes", "C:/tools/viewer.exe", "C:/tools"},
    {"BareName", "viewer.exe", ""},
    {"Empty", "", ""},
    {"FolderItself", "C:\\tools\\", "C:\\tools"},
};

class FolderOfPathTest : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfPathTest, IsUpToTheLastSeparator) {
  EXPECT_STREQ(FolderOfPath(GetParam().path), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Paths, FolderOfPathTest, testing::ValuesIn(kFolderCases),
                         [](const auto &info) { return std::string(info.param.name); });

// "表" in code page 932 is 0x95 0x5C: its second byte is a backslash that separates nothing.
TEST(FolderOfPath, StepsOverTheSecondByteOfADoubleByteCharacter) {
  if (GetACP() != 932) GTEST_SKIP() << "needs the Japanese code page";
  EXPECT_STREQ(FolderOfPath("C:\\\x95\x5C\\a.exe"), "C:\\\x95\x5C");
  EXPECT_STREQ(FolderOfPath("C:\\\x95\x5C"), "C:\\");
}

}  // namespace
