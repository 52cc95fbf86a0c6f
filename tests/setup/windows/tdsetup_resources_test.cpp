// SPDX-License-Identifier: MIT
// What TDSETUP.EXE carries beside its code: icon 128 in two sizes and its version resource.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

const std::string kProgram = std::string(TANDREL_BIN_DIR) + "/TDSETUP.EXE";

TEST(TdsetupResources, CarriesIcon128In32And16Pixels) {
  HMODULE module = LoadLibraryExA(kProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << GetLastError();
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(128), MAKEINTRESOURCEA(14));
  ASSERT_NE(found, nullptr);
  auto group = static_cast<const BYTE *>(LockResource(LoadResource(module, found)));
  ASSERT_EQ(*reinterpret_cast<const WORD *>(group + 4), 2);
  // Each entry of the group is 14 bytes after the 6-byte header; its first byte the width.
  EXPECT_EQ(group[6], 32);
  EXPECT_EQ(group[6 + 14], 16);
  FreeLibrary(module);
}

TEST(TdsetupResources, CarriesItsFileAndProductVersion) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(kProgram.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(kProgram.c_str(), 0, size, block.data()));
  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void **>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(3, 2));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(5, 0));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  char *text = nullptr;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\041103a4\\OriginalFilename",
                             reinterpret_cast<void **>(&text), &length));
  EXPECT_STREQ(text, "TDSETUP.EXE");
}

}  // namespace
