// SPDX-License-Identifier: MIT
// What TDDISP.EXE carries: icon groups 102 and 103, the version resource, and string tables in
// Japanese and English that hold the sources' texts exactly (the build writes them as a script).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "pe_image.h"
#include "tddisp.h"

namespace {

// Inspects the built TDDISP.EXE without running it. The TddispResources fixture maps the file as
// data, and the string and icon tests look resources up through that one handle; the version and
// image tests open the same path on their own. The expected strings come from TDProgramResources,
// the table compiled into this test, so a difference means that the program's resources and the
// sources have parted.
const std::string kProgram = std::string(TANDREL_BIN_DIR) + "/TDDISP.EXE";

class TddispResources : public testing::Test {
 protected:
  void SetUp() override {
    // Mapped as data, the program's code does not run and its imports are not loaded; resource
    // lookups need no more.
    module_ = LoadLibraryExA(kProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr) << GetLastError();
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  // String id of the table in the language, in UTF-8; "(none)" when it is missing.
  std::string StringOf(UINT id, LANGID language) const {
    // Type 6 is RT_STRING. Strings are stored in blocks of 16, numbered from 1: id 35 is entry 3
    // of block 35 / 16 + 1 = 3.
    HRSRC found =
        FindResourceExA(module_, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(id / 16 + 1), language);
    if (!found) return "(none)";
    auto p = static_cast<const WCHAR *>(LockResource(LoadResource(module_, found)));
    // An entry is a length word and then that many UTF-16 units, with no terminator. An unused
    // entry is a lone 0, so the step is still right, and such an id gives "" and not "(none)".
    for (UINT i = 0; i < id % 16; ++i) p += 1 + *p;
    int size = WideCharToMultiByte(CP_UTF8, 0, p + 1, *p, nullptr, 0, nullptr, nullptr);
    std::string text(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, p + 1, *p, text.data(), size, nullptr, nullptr);
    return text;
  }
  HMODULE module_ = nullptr;
};

TEST_F(TddispResources, StringTablesHoldTheSourcesTextsInBothLanguages) {
  // Without this count, a table dropped from the sources would only shorten the loop and pass.
  ASSERT_EQ(TDProgramResources.count, 2u);
  for (size_t t = 0; t < TDProgramResources.count; ++t) {
    const TDStringTable &table = TDProgramResources.tables[t];
    for (size_t i = 0; i < table.count; ++i)
      EXPECT_EQ(StringOf(table.strings[i].id, table.language), table.strings[i].text)
          << table.language << " " << table.strings[i].id;
  }
  // A literal text, so that one check does not depend on the table that the loop compares with.
  EXPECT_EQ(StringOf(IDS_UNKNOWN_FILE_TYPE, MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)),
            "ファイルの種類が不明です");
}

TEST_F(TddispResources, CarriesIconGroups102And103) {
  for (int id : {102, 103}) {
    HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14));
    ASSERT_NE(found, nullptr) << id;
    auto group = static_cast<const BYTE *>(LockResource(LoadResource(module_, found)));
    // The group's header is three words, reserved, type and count, so the number of images is at
    // byte 4.
    EXPECT_EQ(*reinterpret_cast<const WORD *>(group + 4), 2) << id << ": 32x32 and 16x16";
  }
}

TEST(TddispVersion, CarriesTheVersionStrings) {
  std::vector<char> block = VersionBlock(kProgram);
  ASSERT_FALSE(block.empty());
  const struct {
    const char *name, *text;
  } strings[] = {{"FileDescription", "Rozovud Orerarudur"},
                 {"FileVersion", "2, 3, 2, 11"},
                 {"InternalName", "TDDISP"},
                 {"OriginalFilename", "TDDISP.EXE"},
                 {"ProductVersion", "2, 3, 0, 1"},
                 {"CompanyName", "Obrenti"}};
  for (const auto &s : strings) EXPECT_EQ(VersionString(block, s.name), s.text) << s.name;
  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT length = 0;
  // The root block "\\" is the fixed, language-neutral part; the pointer leads into block, which
  // must outlive it.
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void **>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00020003u);
  // Each half packs two numbers of 16 bits: 2, 3 here and 2, 11 below, where 11 is 0x0B.
  EXPECT_EQ(fixed->dwFileVersionLS, 0x0002000Bu);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// The program is 32-bit and of the GUI subsystem.
TEST(TddispImage, Is32BitGuiProgram) {
  DWORD kind = 0;
  ASSERT_TRUE(GetBinaryTypeA(kProgram.c_str(), &kind));
  EXPECT_EQ(kind, static_cast<DWORD>(SCS_32BIT_BINARY));
  // Mapped as an image this time, because the handle is then the base address where the headers
  // start; a data file's handle is not a plain address.
  HMODULE image = LoadLibraryExA(kProgram.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(image, nullptr);
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(image);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32 *>(reinterpret_cast<const BYTE *>(image) +
                                                         dos->e_lfanew);
  EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  FreeLibrary(image);
}

}  // namespace
