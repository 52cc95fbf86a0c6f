// SPDX-License-Identifier: MIT
// TDUIFontFamily under fontconfig configurations that hold only some of the machine's fonts.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "test_env.h"
#include "win_font.h"

namespace {

// The fonts a case may hold, by family as the machine's own configuration finds them.
const char *const kFamilies[] = {"DejaVu Sans", "IPAGothic", "IPAPGothic"};

// Asks fontconfig's current configuration for the family and returns the file of the first match,
// or an empty string when the family is not installed.
std::string FileOfFamily(const char *family) {
  FcPattern *pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
  FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
  std::string file;
  FcChar8 *path = nullptr;
  // The path points into the font set's own storage, so it is copied into file before the set is
  // destroyed.
  if (fonts && fonts->nfont > 0 &&
      FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char *>(path);
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return file;
}

// One configuration and the family TDUIFontFamily must choose under it. A null requested means
// that no font is asked for, and an empty expected means that no family is found.
struct FontCase {
  const char *what;
  LANGID language;
  const char *requested;
  std::vector<const char *> fonts;  // of kFamilies
  bool renameIpaP;                  // IPAPGothic scanned as "Other PGothic"
  const char *expected;
  friend void PrintTo(const FontCase &value, std::ostream *out) { *out << value.what; }
};

const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
// This name is not in kFamilies, so no case links a font for it; the cases that request it test
// what is chosen in its place.
const char kMsPGothic[] = "ＭＳ Ｐゴシック";

// Gives each case a private fontconfig setup: a folder of links to the chosen fonts, a
// configuration file naming that folder, and a reload so that the library uses it.
class UIFontTest : public ::testing::TestWithParam<FontCase> {
 protected:
  // Must run before any SetUp, while the machine's own configuration is still in force. Once a
  // case has switched configurations, a lookup would find only the fonts linked for that case.
  static void SetUpTestSuite() {
    for (const char *family : kFamilies) files_[family] = FileOfFamily(family);
  }
  // fontconfig keeps its configuration until it is finished with.
  static void TearDownTestSuite() { FcFini(); }

  // A skip returns from here at once and the test body does not run, but TearDown still does. With
  // an empty font list the loop makes neither links nor the folder, which is how the case without
  // fonts comes about.
  void SetUp() override {
    for (const char *family : GetParam().fonts) {
      if (files_[family].empty()) GTEST_SKIP() << family << " is not installed";
      std::string link = dir_.File("fonts/") + family;
      dir_.Mkdir("fonts");
      ASSERT_EQ(symlink(files_[family].c_str(), link.c_str()), 0);
    }
    // The rule applies while fonts are scanned, so the linked IPAPGothic file is listed under the
    // new family only. That leaves a proportional Japanese font whose name is not the usual one.
    std::string rename =
        GetParam().renameIpaP
            ? "<match target=\"scan\"><test name=\"family\"><string>IPAPGothic</string></test>"
              "<edit name=\"family\" mode=\"assign_replace\"><string>Other PGothic</string>"
              "</edit></match>"
            : "";
    // The cache lies in the case's own folder, so scan results, a renamed family among them, do
    // not mix with the user's font cache.
    std::string config = dir_.Write(
        "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + dir_.File("fonts") +
                          "</dir><cachedir>" + dir_.File("cache") +
                          "</cachedir><include ignore_missing=\"yes\">/etc/fonts/conf.d</include>" +
                          rename + "</fontconfig>\n");
    // The variable has to be set before the reload, since fontconfig reads it while it loads its
    // configuration.
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    ASSERT_TRUE(FcInitReinitialize());
  }

  // The variable goes first, so the reload returns to the machine's own configuration. The member
  // dir_ is still alive here and is destroyed only afterwards.
  void TearDown() override {
    unsetenv("FONTCONFIG_FILE");
    FcInitReinitialize();
  }

  // Filled once for the suite and shared by its cases. Looking up a family missing from kFamilies
  // would add an empty entry, and the case would be skipped as not installed.
  static std::map<std::string, std::string> files_;
  tdtest::TempDir dir_;
};

std::map<std::string, std::string> UIFontTest::files_;

TEST_P(UIFontTest, ChoosesByLanguageWhatIsInstalled) {
  EXPECT_EQ(TDUIFontFamily(GetParam().language, GetParam().requested), GetParam().expected);
}

// The Japanese cases step down an order of preference: the requested family if installed, then
// IPAPGothic, then another proportional font, then any Japanese font, then the sans-serif one.
// With the rename, for example, IPAGothic is present but "Other PGothic" is still expected.
INSTANTIATE_TEST_SUITE_P(
    Fonts, UIFontTest,
    ::testing::Values(FontCase{"EnglishGetsSansSerif",
                               kEnglish,
                               nullptr,
                               {"DejaVu Sans", "IPAGothic", "IPAPGothic"},
                               false,
                               "DejaVu Sans"},
                      FontCase{"EnglishIgnoresTheRequest",
                               kEnglish,
                               "IPAPGothic",
                               {"DejaVu Sans", "IPAGothic", "IPAPGothic"},
                               false,
                               "DejaVu Sans"},
                      FontCase{"JapaneseGetsIPAPGothicForMsPGothic",
                               kJapanese,
                               kMsPGothic,
                               {"DejaVu Sans", "IPAGothic", "IPAPGothic"},
                               false,
                               "IPAPGothic"},
                      FontCase{"JapaneseGetsTheRequestWhenInstalled",
                               kJapanese,
                               "IPAGothic",
                               {"DejaVu Sans", "IPAGothic", "IPAPGothic"},
                               false,
                               "IPAGothic"},
                      FontCase{"JapaneseGetsAnotherProportionalFontBeforeIPAGothic",
                               kJapanese,
                               kMsPGothic,
                               {"DejaVu Sans", "IPAGothic", "IPAPGothic"},
                               true,
                               "Other PGothic"},
                      FontCase{"JapaneseGetsAnyJapaneseFontWithoutAProportionalOne",
                               kJapanese,
                               nullptr,
                               {"DejaVu Sans", "IPAGothic"},
                               false,
                               "IPAGothic"},
                      FontCase{"JapaneseWithoutJapaneseFontsGetsSansSerif",
                               kJapanese,
                               kMsPGothic,
                               {"DejaVu Sans"},
                               false,
                               "DejaVu Sans"},
                      FontCase{"NoFontsGiveNothing", kEnglish, nullptr, {}, false, ""}),
    [](const ::testing::TestParamInfo<FontCase> &info) { return info.param.what; });

}  // namespace
