// SPDX-License-Identifier: MIT
// What each library's DLL exports, imports and carries, read from the loaded image, and that each
// export is a stdcall function that pops its own arguments.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "library.h"
#include "pe_image.h"

namespace {

class EachDll : public testing::TestWithParam<LibraryValues> {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(Library::PathOf(GetParam().library).c_str());
    ASSERT_NE(module_, nullptr) << GetLastError();
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

TEST_P(EachDll, ExportsTheFourUndecoratedNamesAndNothingElse) {
  EXPECT_EQ(ExportedNames(module_), (std::set<std::string>{"TDDllGetAppCount", "TDDllGetAppInfo",
                                                           "TDDllGetAppType", "TDDllGetVersion"}));
}

// Every open of a file loads the library: it must need no C++ runtime DLL beside the system's.
TEST_P(EachDll, ImportsFromTheSystemAlone) {
  std::set<std::string> imported = ImportedLibraries(module_);
  EXPECT_TRUE(imported.count("KERNEL32.dll")) << "no imports read";
  for (const std::string &name : imported)
    EXPECT_TRUE(name == "KERNEL32.dll" || name == "msvcrt.dll") << name;
}

TEST_P(EachDll, EachExportPopsItsArguments) {
  char buffer[TDDLL_DESCRIPTION_SIZE];
  const char *path = "missing.doc";
  const struct {
    const char *name;
    DWORD first, second;
    int popped;
  } cases[] = {{"TDDllGetVersion", 0, 0, 0},
               {"TDDllGetAppCount", 0, 0, 0},
               {"TDDllGetAppInfo", 1, reinterpret_cast<DWORD>(buffer), 8},
               {"TDDllGetAppType", reinterpret_cast<DWORD>(path), 0, 4}};
  for (const auto &c : cases) {
    auto function = reinterpret_cast<void *>(GetProcAddress(module_, c.name));
    ASSERT_NE(function, nullptr) << c.name;
    EXPECT_EQ(BytesPopped(function, c.first, c.second), c.popped) << c.name;
  }
}

std::string VersionString(const std::vector<char> &block, const std::string &name) {
  char *text = nullptr;
  UINT length = 0;
  std::string query = "\\StringFileInfo\\041103a4\\" + name;
  if (!VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void **>(&text), &length))
    return "(none)";
  return text;
}

TEST_P(EachDll, CarriesItsJapaneseVersionResource) {
  const LibraryValues &v = GetParam();
  std::string path = Library::PathOf(v.library);
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));

  std::string upper = v.library, fileVersion = v.fileVersion;
  for (char &c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  for (size_t dot; (dot = fileVersion.find('.')) != std::string::npos;)
    fileVersion.replace(dot, 1, ", ");
  const struct {
    const char *name;
    std::string text;
  } strings[] = {{"FileVersion", fileVersion},
                 {"ProductVersion", "2, 3, 0, 1"},
                 {"FileDescription", v.fileDescription},
                 {"InternalName", upper},
                 {"OriginalFilename", upper + ".DLL"}};
  for (const auto &s : strings) EXPECT_EQ(VersionString(block, s.name), s.text) << s.name;

  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void **>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00020003u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
  WORD *translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void **>(&translation), &length));
  EXPECT_EQ(translation[0], 0x0411);
  EXPECT_EQ(translation[1], 932);
}

// Icon 101: a group of a 32x32 and a 16x16 image.
TEST_P(EachDll, CarriesIcon101InTwoSizes) {
  HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(14));
  ASSERT_NE(found, nullptr);
  auto group = static_cast<const BYTE *>(LockResource(LoadResource(module_, found)));
  ASSERT_NE(group, nullptr);
  WORD count = *reinterpret_cast<const WORD *>(group + 4);
  std::set<int> widths;
  for (WORD i = 0; i < count; ++i) widths.insert(group[6 + 14 * i]);
  EXPECT_EQ(widths, (std::set<int>{16, 32}));
}

INSTANTIATE_TEST_SUITE_P(Libraries, EachDll, testing::ValuesIn(kLibraryValues),
                         [](const testing::TestParamInfo<LibraryValues> &info) {
                           return std::string(info.param.library);
                         });

}  // namespace
