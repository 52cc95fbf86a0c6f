// SPDX-License-Identifier: MIT
// Type descriptions, count and version of each library, and what each exports.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "built_file.h"
#include "library.h"

namespace {

struct LibraryValues {
  const char *library;
  const char *type1;
  const char *type2;
  const char *fileVersion;
  const char *fileDescription;
};

// Googletest calls this to name the parameter in its messages.
void PrintTo(const LibraryValues &v, std::ostream *os) { *os << v.library; }

const LibraryValues kValues[] = {
    {"tddlldoc", "Microsoft Word Document File", "Plain Text File", "1.0.2.6",
     "Zoradev EZE Darovuv"},
    {"tddlljpg", "Standard Encoded File", "Progressive Encoded File", "1.0.1.2",
     "Vurudaz OZA Virezir"},
    {"tddllpic", "X68K PIC File", "Macintosh PICT File", "1.0.2.3", "Dedorad ARI Dozedar"},
};

class EachLibrary : public testing::TestWithParam<LibraryValues> {};

TEST_P(EachLibrary, DescribesItsTwoTypes) {
  const LibraryValues &v = GetParam();
  Library library(v.library);
  ASSERT_TRUE(library.Loaded());
  // Numbers outside 1 and 2 give result 0, yet the buffer must still receive a text.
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
    // The filler makes a byte written past the terminator visible. "Plain Text File" has 15
    // characters, so its terminator stands at index 15 and index 16 must still hold '#'.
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

TEST_P(EachLibrary, ExportsTheFourFunctionsAndNothingElse) {
  // Comparing whole sets catches a missing export and an extra one alike.
  EXPECT_EQ(DefinedDynamicSymbols(Library::PathOf(GetParam().library)),
            (std::set<std::string>{"TDDllGetAppCount", "TDDllGetAppInfo", "TDDllGetAppType",
                                   "TDDllGetVersion"}));
}

// Every open of a file loads the library: a C++ runtime behind it would be mapped each time.
TEST_P(EachLibrary, NeedsNoCxxRuntime) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "a sanitizer build links the sanitizers' runtimes, which need the C++ one";
#endif
  std::set<std::string> needed = NeededLibraries(Library::PathOf(GetParam().library));
  // An empty list would let the absence checks below pass without proof, so one library that must
  // be there is looked for first.
  EXPECT_TRUE(needed.count("libc.so.6")) << "objdump -p gave no NEEDED entries";
  for (const char *runtime : {"libstdc++.so.6", "libgcc_s.so.1"})
    EXPECT_FALSE(needed.count(runtime)) << runtime;
}

TEST_P(EachLibrary, CarriesItsVersionBlock) {
  const LibraryValues &v = GetParam();
  std::string block = SectionOf(Library::PathOf(v.library), ".tandrel.version");
  std::string upper = v.library;
  // toupper() is undefined for negative values, hence the cast to unsigned char. "tddlldoc"
  // becomes "TDDLLDOC", giving the entry "OriginalFilename=TDDLLDOC.DLL".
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
  // A missing section has no NUL either; both texts then come back empty and the callers' searches
  // fail.
  if (split == std::string::npos) return {};
  // The second text runs to its own NUL, or to the end of the section where that is missing, so
  // padding after it is left out.
  return {section.substr(0, split), std::string(section.c_str() + split + 1)};
}

TEST_P(EachLibrary, CarriesIcon101InTwoSizes) {
  auto [large, small] = IconOf(GetParam().library);
  // rfind() from position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(large.rfind("/* XPM */", 0), 0u);
  // An XPM values string gives width, height, number of colours and characters per pixel.
  EXPECT_NE(large.find("\"32 32 17 1\""), std::string::npos);
  EXPECT_NE(small.find("\"16 16 17 1\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Libraries, EachLibrary, testing::ValuesIn(kValues),
                         [](const testing::TestParamInfo<LibraryValues> &info) {
                           // Test names may hold letters, digits and underscores, which the
                           // library names satisfy.
                           return std::string(info.param.library);
                         });

TEST(Icon101, SmallImageIsSharedAndLargeOneIsEachLibrarysOwn) {
  auto doc = IconOf("tddlldoc"), jpg = IconOf("tddlljpg"), pic = IconOf("tddllpic");
  // Two missing sections would also compare equal here, but their large images would then be equal
  // too and fail the checks below.
  EXPECT_EQ(doc.second, jpg.second);
  EXPECT_EQ(doc.second, pic.second);
  EXPECT_NE(doc.first, jpg.first);
  EXPECT_NE(jpg.first, pic.first);
}

}  // namespace
