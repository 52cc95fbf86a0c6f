// The language of tddisp's messages under the user's locale, with real locales: the machine's, or
// made by the test with localedef where the machine lacks them.
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <map>
#include <optional>

#include "store_fixture.h"
#include "test_env.h"

namespace {

const std::string kEnglish = "Rozovud Orerarudur: Could not open the registry.\n";
const std::string kJapanese = "Rozovud Orerarudur: レジストリのオープンに失敗しました\n";
// The same text in code page 932.
const std::string kShiftJis =
    "Rozovud Orerarudur: "
    "\x83\x8C\x83\x57\x83\x58\x83\x67\x83\x8A\x82\xCC\x83\x49\x81\x5B\x83\x76\x83\x93\x82\xC9"
    "\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\n";

struct MadeLocale {
  const char *name, *source, *charmap;
};
const MadeLocale kLocales[] = {{"en_US.UTF-8", "en_US", "UTF-8"},
                               {"de_DE.UTF-8", "de_DE", "UTF-8"},
                               {"ja_JP.UTF-8", "ja_JP", "UTF-8"},
                               {"ja_JP.SJIS", "ja_JP", "SHIFT_JIS"}};

bool MachineHas(const char *name) {
  locale_t locale = newlocale(LC_ALL_MASK, name, nullptr);
  if (locale) freelocale(locale);
  return locale != nullptr;
}

class TddispLanguageTest : public StoreFixture {
 protected:
  // The LOCPATH under which each locale is found: empty for the machine's own.
  void SetUp() override {
    StoreFixture::SetUp();
    for (const MadeLocale &made : kLocales) {
      if (MachineHas(made.name)) {
        locpath_[made.name] = "";
        continue;
      }
      if (access("/usr/bin/localedef", X_OK) != 0)
        GTEST_SKIP() << "localedef is missing, and the machine lacks " << made.name;
      if (!tdtest::MakeLocale(locales_, made.name, made.source, made.charmap))
        GTEST_SKIP() << "localedef could not make " << made.name;
      locpath_[made.name] = locales_.Path();
    }
  }

  // tddisp's message for a file of an unregistered store, under these locale variables.
  std::string MessageUnder(std::optional<std::string> language, std::optional<std::string> lcAll,
                           std::optional<std::string> lcMessages, std::optional<std::string> lang) {
    tdtest::RunOptions options = StoreOptions();
    options.env["LANGUAGE"] = language;
    options.env["LC_ALL"] = lcAll;
    options.env["LC_MESSAGES"] = lcMessages;
    options.env["LANG"] = lang;
    options.env["LOCPATH"] = std::nullopt;
    for (const auto &value : {lcAll, lcMessages, lang}) {
      auto made = value ? locpath_.find(*value) : locpath_.end();
      if (made != locpath_.end() && !made->second.empty()) options.env["LOCPATH"] = made->second;
    }
    tdtest::RunResult r =
        tdtest::Run(tdtest::BuiltProgram("tddisp"), {tmp.Write("memo.doc", "1")}, options);
    EXPECT_EQ(r.exitCode, 255);
    return r.err;
  }

  tdtest::TempDir locales_;
  std::map<std::string, std::string> locpath_;
};

TEST_F(TddispLanguageTest, SpeaksJapaneseUnderJapaneseAndCAndEnglishUnderAnyOther) {
  const std::optional<std::string> unset;
  const struct {
    std::optional<std::string> language, lcAll, lcMessages, lang;
    const std::string &message;
  } cases[] = {
      {unset, unset, unset, "en_US.UTF-8", kEnglish},
      {unset, unset, unset, "de_DE.UTF-8", kEnglish},
      {unset, unset, unset, "C", kJapanese},
      {unset, "C", unset, unset, kJapanese},
      {unset, unset, unset, "POSIX", kJapanese},
      {unset, unset, unset, unset, kJapanese},
      {unset, unset, unset, "ja_JP.UTF-8", kJapanese},
      {unset, unset, unset, "ja_JP.SJIS", kShiftJis},  // converted to the system code page
      {unset, "en_US.UTF-8", unset, "ja_JP.UTF-8", kEnglish},
      {unset, "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", kJapanese},  // LC_ALL decides
      {unset, unset, "en_US.UTF-8", "ja_JP.UTF-8", kEnglish},           // then LC_MESSAGES
      {unset, unset, "C", "en_US.UTF-8", kJapanese},
      {"ja", unset, unset, "en_US.UTF-8", kJapanese},  // LANGUAGE before all
      {"de:en", unset, unset, "ja_JP.UTF-8", kEnglish},
      {"ja", unset, unset, "de_DE.UTF-8", kJapanese},
      {"en", unset, unset, "C", kJapanese},  // not under C
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "LANGUAGE " << c.language.value_or("(unset)") << ", LC_ALL "
                 << c.lcAll.value_or("(unset)") << ", LC_MESSAGES "
                 << c.lcMessages.value_or("(unset)") << ", LANG " << c.lang.value_or("(unset)"));
    EXPECT_EQ(MessageUnder(c.language, c.lcAll, c.lcMessages, c.lang), c.message);
  }
}

}  // namespace
