// SPDX-License-Identifier: MIT
// The language of tddisp's messages under the user's locale, with real locales: the machine's, or
// made by the test with localedef where the machine lacks them.
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <map>
#include <optional>

#include "tddisp_test.h"
#include "test_env.h"
#include "win_text.h"

namespace {

// What tddisp says of a file when the store has no library key, in each language.
const std::string kEnglish = Said("%f", kOpenFailed.english, kHintSetUpMachine.english);
const std::string kJapanese = Said("%f", kOpenFailed.japanese, kHintSetUpMachine.japanese);

// The same Japanese texts in code page 932.
std::string ShiftJis() {
  TDSetCodePage(932);
  std::string said =
      Said("%f", TDUtf8ToSystem(kOpenFailed.japanese), TDUtf8ToSystem(kHintSetUpMachine.japanese));
  TDSetCodePage(0);
  return said;
}
const std::string kShiftJis = ShiftJis();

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
    const std::string file = tmp.Write("memo.doc", "1");
    tdtest::RunResult r = tdtest::Run(tdtest::BuiltProgram("tddisp"), {file}, options);
    EXPECT_EQ(r.exitCode, 255);
    // The file as %f, so that one expected text serves every run.
    std::string err = r.err;
    size_t at = err.find(file);
    if (at != std::string::npos) err.replace(at, file.size(), "%f");
    return err;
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
