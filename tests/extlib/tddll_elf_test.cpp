// SPDX-License-Identifier: MIT
// What each library's ELF file exports, needs and carries, as Linux's own tools read it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "built_file.h"
#include "library.h"

namespace {

// Checks each built library's file from the outside, without loading it: its exports, the shared
// objects it needs, and its version and icon sections. The parameterised tests run once for each
// row of kLibraryValues, which also supplies the expected version texts. A last test compares the
// icons of the three libraries with each other.
class EachLibraryFile : public testing::TestWithParam<LibraryValues> {};

TEST_P(EachLibraryFile, ExportsTheFourFunctionsAndNothingElse) {
  EXPECT_EQ(DefinedDynamicSymbols(Library::PathOf(GetParam().library)),
            (std::set<std::string>{"TDDllGetAppCount", "TDDllGetAppInfo", "TDDllGetAppType",
                                   "TDDllGetVersion"}));
}

// Every open of a file loads the library: a C++ runtime behind it would be mapped each time.
TEST_P(EachLibraryFile, NeedsNoCxxRuntime) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "a sanitizer build links the sanitizers' runtimes, which need the C++ one";
#endif
  std::set<std::string> needed = NeededLibraries(Library::PathOf(GetParam().library));
  // An empty set would pass the checks below without proving anything, so libc must be found
  // first.
  EXPECT_TRUE(needed.count("libc.so.6")) << "objdump -p gave no NEEDED entries";
  for (const char *runtime : {"libstdc++.so.6", "libgcc_s.so.1"})
    EXPECT_FALSE(needed.count(runtime)) << runtime;
}

TEST_P(EachLibraryFile, CarriesItsVersionBlock) {
  const LibraryValues &v = GetParam();
  std::string block = SectionOf(Library::PathOf(v.library), ".tandrel.version");
  std::string upper = v.library;
  for (char &c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  for (const std::string &entry :
       {"FileVersion=" + std::string(v.fileVersion), std::string("ProductVersion=2.3.0.1"),
        "FileDescription=" + std::string(v.fileDescription), "InternalName=" + upper,
        "OriginalFilename=" + upper + ".DLL"}) {
    EXPECT_NE(block.find(entry + '\0'), std::string::npos) << entry;
  }
}

// The icon section holds the 32x32 image and then the 16x16 one, as XPM texts.
std::pair<std::string, std::string> IconOf(const std::string &library) {
  std::string section = SectionOf(Library::PathOf(library), ".tandrel.icon101");
  size_t split = section.find('\0');
  // With no NUL to separate the images both texts come back empty, and the searches in the icon
  // test then fail.
  if (split == std::string::npos) return {};
  // Reading from c_str() stops at the next NUL, which drops the small image's own terminator and
  // whatever follows it.
  return {section.substr(0, split), std::string(section.c_str() + split + 1)};
}

TEST_P(EachLibraryFile, CarriesIcon101InTwoSizes) {
  auto [large, small] = IconOf(GetParam().library);
  // rfind from position 0 can match only at the very start of the text.
  EXPECT_EQ(large.rfind("/* XPM */", 0), 0u);
  // An XPM header gives width, height, number of colours and characters per pixel.
  EXPECT_NE(large.find("\"32 32 17 1\""), std::string::npos);
  EXPECT_NE(small.find("\"16 16 17 1\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Libraries, EachLibraryFile, testing::ValuesIn(kLibraryValues),
                         [](const testing::TestParamInfo<LibraryValues> &info) {
                           return std::string(info.param.library);
                         });

TEST(Icon101, SmallImageIsSharedAndLargeOneIsEachLibrarysOwn) {
  auto doc = IconOf("tddlldoc"), jpg = IconOf("tddlljpg"), pic = IconOf("tddllpic");
  EXPECT_EQ(doc.second, jpg.second);
  EXPECT_EQ(doc.second, pic.second);
  EXPECT_NE(doc.first, jpg.first);
  EXPECT_NE(jpg.first, pic.first);
}

}  // namespace
