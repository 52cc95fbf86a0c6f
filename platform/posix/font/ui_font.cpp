// SPDX-License-Identifier: MIT
#include <fontconfig/fontconfig.h>

#include <memory>

#include "win_font.h"
#include "win_message.h"

namespace {

struct PatternFree {
  void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetFree {
  void operator()(FcFontSet *set) const { FcFontSetDestroy(set); }
};
struct ObjectSetFree {
  void operator()(FcObjectSet *set) const { FcObjectSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
using FontSet = std::unique_ptr<FcFontSet, FontSetFree>;

const FcChar8 *Text(const char *text) { return reinterpret_cast<const FcChar8 *>(text); }

// Takes the first family name the pattern holds. The string belongs to the pattern, so it is
// copied here before a caller frees its pattern or font set.
std::string FamilyOf(const FcPattern *font) {
  FcChar8 *family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) return std::string();
  return reinterpret_cast<const char *>(family);
}

// A font of exactly this family is installed; fontconfig would map any unknown name to another.
bool Installed(const char *family) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
  std::unique_ptr<FcObjectSet, ObjectSetFree> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
  FontSet fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  return fonts && fonts->nfont > 0;
}

// sans-serif for the language, with the configuration's substitutions, as an application asks.
Pattern SansSerif(const char *language) {
  Pattern pattern(FcNameParse(Text("sans-serif")));
  // The language goes in before the substitutions, so that configuration rules that test it apply;
  // matching and sorting both expect a pattern that has been through the two calls below.
  FcPatternAddString(pattern.get(), FC_LANG, Text(language));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  return pattern;
}

bool Proportional(const FcPattern *font) {
  // Stays as set when the font states no spacing, so such a font counts as proportional.
  int spacing = FC_PROPORTIONAL;
  FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
  return spacing == FC_PROPORTIONAL;
}

bool ForJapanese(const FcPattern *font) {
  FcLangSet *languages = nullptr;
  // Without a language set the first test fails and the null pointer is never used.
  return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
         FcLangSetHasLang(languages, Text("ja")) == FcLangEqual;
}

std::string JapaneseFamily() {
  Pattern pattern = SansSerif("ja");
  FcResult result;
  // FcFalse keeps fonts that add no new characters, so a proportional font is still found behind a
  // fixed-width one of the same coverage.
  FontSet sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!sorted) return std::string();
  const FcPattern *anyJapanese = nullptr;
  for (int i = 0; i < sorted->nfont; ++i) {
    const FcPattern *font = sorted->fonts[i];
    if (!ForJapanese(font)) continue;
    if (Proportional(font)) return FamilyOf(font);
    // Remembers only the best-ranked fixed-width font: in the order fixed A, fixed B, proportional
    // C the result is C, and without C it is A.
    if (!anyJapanese) anyJapanese = font;
  }
  return anyJapanese ? FamilyOf(anyJapanese) : std::string();
}

std::string SansSerifFamily() {
  Pattern pattern = SansSerif("en");
  FcResult result;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  return match ? FamilyOf(match.get()) : std::string();
}

}  // namespace

// The requested family counts for Japanese only; other languages ignore it. The result is empty
// when fontconfig matches nothing.
std::string TDUIFontFamily(LANGID language, const char *lpszRequested) {
  if (PRIMARYLANGID(language) == LANG_JAPANESE) {
    if (lpszRequested && *lpszRequested && Installed(lpszRequested)) return lpszRequested;
    if (Installed("IPAPGothic")) return "IPAPGothic";
    std::string japanese = JapaneseFamily();
    if (!japanese.empty()) return japanese;
  }
  // Also reached for Japanese when no font covers it.
  return SansSerifFamily();
}
