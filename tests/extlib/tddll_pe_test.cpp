// SPDX-License-Identifier: MIT
// What each library's DLL exports, imports and carries, read from the loaded image; that each
// export pops its own arguments is tdlibcheck's check (tests/windows).
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "library.h"
#include "pe_image.h"
#include "temp_dir.h"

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
  std::vector<std::string> names = ExportedNames(module_);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{"TDDllGetAppCount", "TDDllGetAppInfo", "TDDllGetAppType",
                                   "TDDllGetVersion"}));
}

// Every open of a file loads the library: it must need no C++ runtime DLL beside the system's.
TEST_P(EachDll, ImportsFromTheSystemAlone) {
  std::set<std::string> imported = ImportedLibraries(module_);
  EXPECT_TRUE(imported.count("KERNEL32.dll")) << "no imports read";
  for (const std::string &name : imported)
    EXPECT_TRUE(name == "KERNEL32.dll" || name == "msvcrt.dll") << name;
}

TEST_P(EachDll, CarriesItsJapaneseVersionResource) {
  const LibraryValues &v = GetParam();
  std::string path = Library::PathOf(v.library);
  std::vector<char> block = VersionBlock(path);
  ASSERT_FALSE(block.empty());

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

// OpenFile refuses a path of 128 bytes or more (its OFSTRUCT's buffer); such a path is still
// opened and classified, as on Linux, where the path has no limit of its own.
TEST(LongPath, IsClassifiedBeyondOpenFilesPathBuffer) {
  tdtest::TempDir dir;
  for (size_t length : {126u, 127u, 128u, 200u, 259u}) {
    std::string name(length - dir.Path().size() - 1 - 4, 'n');
    // Classified by all three (JFIF at offset 6 for the JPG library).
    std::string path = dir.Write(name + ".pic", "PIC...JFIF");
    ASSERT_EQ(path.size(), length);
    for (const LibraryValues &v : kLibraryValues) {
      Library library(v.library);
      EXPECT_NE(library.getAppType(path.c_str()), 0) << v.library << " at " << length << " bytes";
    }
  }
}

// Within OpenFile's buffer and past it, a file held open for writing is refused as OpenFile
// refuses it, and a missing one or a directory gives 0.
TEST(Sharing, FileHeldForWritingMissingOrDirectoryGivesZero) {
  tdtest::TempDir dir;
  for (size_t length : {60u, 200u}) {
    std::string name(length - dir.Path().size() - 1 - 4, 'n');
    std::string held = dir.Write(name + ".pic", "PIC...JFIF");
    HANDLE writer = CreateFileA(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const std::string cases[] = {held, dir.File(name + ".doc"), dir.Mkdir(name + ".jpg")};
    for (const std::string &path : cases) {
      for (const LibraryValues &v : kLibraryValues) {
        Library library(v.library);
        EXPECT_EQ(library.getAppType(path.c_str()), 0) << v.library << " " << path;
      }
    }
    CloseHandle(writer);
  }
}
