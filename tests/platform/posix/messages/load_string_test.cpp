// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "test_env.h"
#include "win_message.h"
#include "win_text.h"

namespace {

const LANGID kJapanese = 0x0411, kEnglish = 0x0409;

const TDStringResource kStrings[] = {
    {128, "Hello"}, {129, "実行ファイルが見つかりません"}, {130, ""}};
const TDStringTable kOneTable[] = {{kJapanese, kStrings, 3}};
const TDResources kResources = {kOneTable, 1};

// The environment variables of the messages language, set for one scope (nullptr: unset) and
// restored after it.
class MessagesLocale {
 public:
  MessagesLocale(const char *lcAll, const char *lcMessages, const char *lang,
                 const char *language = nullptr)
      : language_("LANGUAGE", Value(language)),
        lcAll_("LC_ALL", Value(lcAll)),
        lcMessages_("LC_MESSAGES", Value(lcMessages)),
        lang_("LANG", Value(lang)) {}

 private:
  static std::optional<std::string> Value(const char *value) {
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  tdtest::ScopedEnv language_, lcAll_, lcMessages_, lang_;
};

// "実行ファイルが見つかりません" in code page 932.
const std::string kShiftJis =
    "\x8e\xc0\x8d\x73\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82"
    "\xdc\x82\xb9\x82\xf1";
const std::string kUtf8 = "実行ファイルが見つかりません";

struct LoadCase {
  UINT codePage;
  UINT id;
  int size;
  std::string copied;  // also what the result counts
  bool written;        // false: the buffer is left as it was
};

const LoadCase kLoadCases[] = {
    {CP_UTF8, 128, 6, "Hello", true},
    {CP_UTF8, 128, 5, "Hell", true},
    {CP_UTF8, 128, 1, "", true},
    {CP_UTF8, 128, 0, "", false},
    {CP_UTF8, 128, -1, "", false},
    {CP_UTF8, 999, 64, "", true},
    {CP_UTF8, 130, 64, "", true},
    {932, 129, 29, kShiftJis, true},
    {932, 129, 28, kShiftJis.substr(0, 26), true},  // the last character does not fit whole
    {932, 129, 2, "", true},
    {CP_UTF8, 129, 43, kUtf8, true},
    {CP_UTF8, 129, 42, kUtf8.substr(0, 39), true},
};

TEST(LoadStringA, CopiesWholeCharactersInTheSystemCodePage) {
  MessagesLocale japanese(nullptr, nullptr, nullptr);
  HINSTANCE instance = TDInstanceFromResources(&kResources);
  for (const LoadCase &c : kLoadCases) {
    TDSetCodePage(c.codePage);
    std::string buffer(64, 'x');
    int length = LoadStringA(instance, c.id, buffer.data(), c.size);
    TDSetCodePage(0);
    SCOPED_TRACE(testing::Message()
                 << "code page " << c.codePage << ", id " << c.id << ", size " << c.size);
    EXPECT_EQ(length, static_cast<int>(c.copied.size()));
    if (c.written)
      EXPECT_EQ(buffer.substr(0, c.copied.size() + 2), c.copied + '\0' + 'x');
    else
      EXPECT_EQ(buffer, std::string(64, 'x'));
  }
}

TEST(LoadStringA, FindsNothingWithoutAnInstance) {
  char buffer[16] = "x";
  EXPECT_EQ(LoadStringA(nullptr, 128, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

struct LanguageCase {
  const char *language, *lcAll, *lcMessages, *lang;
  LANGID result;
};

const LanguageCase kLanguageCases[] = {
    {nullptr, nullptr, nullptr, nullptr, kJapanese},
    {nullptr, nullptr, nullptr, "en_US.UTF-8", kEnglish},
    {nullptr, nullptr, nullptr, "en", kEnglish},
    {nullptr, nullptr, nullptr, "en_GB", kEnglish},
    {nullptr, nullptr, nullptr, "en@shaw", kEnglish},
    {nullptr, nullptr, nullptr, "en.UTF-8", kEnglish},
    {nullptr, nullptr, nullptr, "C", kJapanese},
    {nullptr, nullptr, nullptr, "POSIX", kJapanese},
    {nullptr, nullptr, nullptr, "C.UTF-8", kJapanese},
    {nullptr, nullptr, nullptr, "ja_JP.UTF-8", kJapanese},
    {nullptr, nullptr, nullptr, "ja", kJapanese},
    {nullptr, nullptr, nullptr, "ja_JP.eucJP@x", kJapanese},
    {nullptr, nullptr, nullptr, "de_DE.UTF-8", kEnglish},  // every other language reads English
    {nullptr, nullptr, nullptr, "fr", kEnglish},
    {nullptr, nullptr, nullptr, "jam_JM", kEnglish},             // not the language "ja"
    {nullptr, nullptr, nullptr, "Cx", kEnglish},                 // not the C locale
    {nullptr, nullptr, "en_US.UTF-8", "ja_JP.UTF-8", kEnglish},  // LC_MESSAGES before LANG
    {nullptr, nullptr, "C", "en_US.UTF-8", kJapanese},
    {nullptr, "C", "en_US.UTF-8", "en_US.UTF-8", kJapanese},  // LC_ALL before all
    {nullptr, "en_US.UTF-8", "C", "C", kEnglish},
    {nullptr, "", "", "en_US.UTF-8", kEnglish},  // empty counts as unset
    {nullptr, "", "ja_JP.UTF-8", "en_US.UTF-8", kJapanese},
    // LANGUAGE comes first, its first language with a table deciding.
    {"ja", nullptr, nullptr, "en_US.UTF-8", kJapanese},
    {"en_GB:ja", nullptr, nullptr, "ja_JP.UTF-8", kEnglish},
    {"de:ja:en", nullptr, nullptr, "en_US.UTF-8", kJapanese},  // no German table: the next
    {"de:fr", nullptr, nullptr, "ja_JP.UTF-8", kEnglish},  // untranslated, which is English here
    {"::ja::", nullptr, nullptr, "en_US.UTF-8", kJapanese},
    {":", nullptr, nullptr, "ja_JP.UTF-8", kJapanese},  // no entry: the locale decides
    {"", nullptr, nullptr, "ja_JP.UTF-8", kJapanese},
    {"C:en", nullptr, nullptr, "en_US.UTF-8", kJapanese},  // C ends the list with its own texts
    {"en", "ja_JP.UTF-8", nullptr, nullptr, kEnglish},     // before LC_ALL too
    {"ja", nullptr, "en_US.UTF-8", nullptr, kJapanese},
    {"en", "C.UTF-8", nullptr, nullptr, kEnglish},  // C.UTF-8 is not C to gettext
    // Under C and POSIX, LANGUAGE is not looked at.
    {"en", nullptr, nullptr, nullptr, kJapanese},
    {"en", nullptr, nullptr, "C", kJapanese},
    {"en", "POSIX", nullptr, "en_US.UTF-8", kJapanese},
    {"en", nullptr, "C", "ja_JP.UTF-8", kJapanese},
    {"ja", nullptr, nullptr, "C", kJapanese},
};

const char *Shown(const char *value) { return value ? value : "(unset)"; }

TEST(GetUserDefaultUILanguage, FollowsGettextsOrderOfVariables) {
  for (const LanguageCase &c : kLanguageCases) {
    MessagesLocale locale(c.lcAll, c.lcMessages, c.lang, c.language);
    SCOPED_TRACE(testing::Message()
                 << "LANGUAGE " << Shown(c.language) << ", LC_ALL " << Shown(c.lcAll)
                 << ", LC_MESSAGES " << Shown(c.lcMessages) << ", LANG " << Shown(c.lang));
    EXPECT_EQ(GetUserDefaultUILanguage(), c.result);
  }
}

// A program with a Japanese and an English table; the English one lacks 3 and has 4 alone.
const TDStringResource kJapaneseStrings[] = {{1, "メモ"}, {2, "閉じる(&C)"}, {3, "DOC"}};
const TDStringResource kEnglishStrings[] = {{2, "&Close"}, {1, "Memo"}, {4, "English only"}};
const TDStringResource kGermanStrings[] = {{1, "Notiz"}};

struct TableCase {
  const char *lang;
  UINT id;
  const char *text;
};

const TableCase kTableCases[] = {
    {"C", 1, "メモ"},
    {"C", 2, "閉じる(&C)"},
    {"C", 3, "DOC"},
    {"C", 4, ""},  // only in a table of another language
    {"ja_JP.UTF-8", 2, "閉じる(&C)"},
    {"de_DE.UTF-8", 1, "Memo"},  // every other language reads English, whatever the tables
    {"en_US.UTF-8", 1, "Memo"},
    {"en_US.UTF-8", 2, "&Close"},
    {"en_US.UTF-8", 3, "DOC"},  // missing in English: from the first table
    {"en_US.UTF-8", 4, "English only"},
    {"en_US.UTF-8", 5, ""},
};

TEST(LoadStringA, TakesTheTableOfTheUserInterfaceLanguage) {
  // The German table stands before the English one, so the first match by language counts.
  const TDStringTable tables[] = {{kJapanese, kJapaneseStrings, 3},
                                  {0x0407, kGermanStrings, 1},
                                  {kEnglish, kEnglishStrings, 3}};
  const TDResources program = {tables, 3};
  TDSetCodePage(CP_UTF8);
  for (const TableCase &c : kTableCases) {
    MessagesLocale locale(nullptr, nullptr, c.lang);
    SCOPED_TRACE(testing::Message() << "LANG " << c.lang << ", id " << c.id);
    char buffer[64];
    int length = LoadStringA(TDInstanceFromResources(&program), c.id, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(length, static_cast<int>(strlen(c.text)));
  }
  TDSetCodePage(0);
}

TEST(LoadStringA, ConvertsTheChosenTableToTheSystemCodePage) {
  const TDStringTable tables[] = {{kJapanese, kJapaneseStrings, 3}, {kEnglish, kEnglishStrings, 3}};
  const TDResources program = {tables, 2};
  TDSetCodePage(932);
  char buffer[64];
  {
    MessagesLocale locale(nullptr, nullptr, "ja_JP.SJIS");
    LoadStringA(TDInstanceFromResources(&program), 1, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "\x83\x81\x83\x82");  // メモ in code page 932
  }
  {
    MessagesLocale locale(nullptr, nullptr, "en_US.ISO-8859-1");
    LoadStringA(TDInstanceFromResources(&program), 2, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "&Close");
  }
  TDSetCodePage(0);
}

TEST(LoadStringA, FindsNothingInAProgramWithoutTables) {
  const TDResources empty = {nullptr, 0};
  char buffer[16] = "x";
  EXPECT_EQ(LoadStringA(TDInstanceFromResources(&empty), 1, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
