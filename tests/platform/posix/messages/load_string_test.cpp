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

// The environment variables of the messages locale, set for one scope (nullptr: unset) and
// restored after it.
class MessagesLocale {
 public:
  MessagesLocale(const char *lcAll, const char *lcMessages, const char *lang)
      : lcAll_("LC_ALL", Value(lcAll)),
        lcMessages_("LC_MESSAGES", Value(lcMessages)),
        lang_("LANG", Value(lang)) {}

 private:
  static std::optional<std::string> Value(const char *value) {
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  tdtest::ScopedEnv lcAll_, lcMessages_, lang_;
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
  const char *lcAll, *lcMessages, *lang;
  LANGID language;
};

const LanguageCase kLanguageCases[] = {
    {nullptr, nullptr, nullptr, kJapanese},
    {nullptr, nullptr, "en_US.UTF-8", kEnglish},
    {nullptr, nullptr, "en", kEnglish},
    {nullptr, nullptr, "en_GB", kEnglish},
    {nullptr, nullptr, "en@shaw", kEnglish},
    {nullptr, nullptr, "en.UTF-8", kEnglish},
    {nullptr, nullptr, "C", kJapanese},
    {nullptr, nullptr, "POSIX", kJapanese},
    {nullptr, nullptr, "C.UTF-8", kJapanese},
    {nullptr, nullptr, "ja_JP.UTF-8", kJapanese},
    {nullptr, nullptr, "de_DE.UTF-8", kJapanese},
    {nullptr, nullptr, "eng", kJapanese},  // not the language "en"
    {nullptr, nullptr, "e", kJapanese},
    {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", kEnglish},  // LC_MESSAGES before LANG
    {nullptr, "C", "en_US.UTF-8", kJapanese},
    {"C", "en_US.UTF-8", "en_US.UTF-8", kJapanese},  // LC_ALL before all
    {"en_US.UTF-8", "C", "C", kEnglish},
    {"", "", "en_US.UTF-8", kEnglish},  // empty counts as unset
    {"", "ja_JP.UTF-8", "en_US.UTF-8", kJapanese},
};

TEST(GetUserDefaultUILanguage, FollowsTheLocaleOfMessages) {
  for (const LanguageCase &c : kLanguageCases) {
    MessagesLocale locale(c.lcAll, c.lcMessages, c.lang);
    SCOPED_TRACE(testing::Message() << "LC_ALL " << (c.lcAll ? c.lcAll : "(unset)")
                                    << ", LC_MESSAGES " << (c.lcMessages ? c.lcMessages : "(unset)")
                                    << ", LANG " << (c.lang ? c.lang : "(unset)"));
    EXPECT_EQ(GetUserDefaultUILanguage(), c.language);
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
    {"de_DE.UTF-8", 1, "メモ"},  // no table of its own: the system's Japanese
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
