// SPDX-License-Identifier: MIT
#include "which_strings.h"

#include <iterator>
#include <vector>

#include "fill_text.h"

namespace {

// Holds the report's texts in Japanese and English and turns an id into finished text. WhichText
// loads the template for an id through the resource tables, then puts the arguments into its "%s"
// places. Both languages carry the same ids, and each text has its placeholders in the same number
// and order, because arguments are matched by position alone.
const TDStringResource kJapanese[] = {
    {IDS_WHICH_HELP,
     "FILE ごとに、tddisp がそのファイルをどう扱うかを示します: 拡張子、ライブラリの\n"
     "行とライブラリのファイル、種類とその説明、起動されるプログラムとその設定の\n"
     "キー、または tddisp が表示するメッセージとその理由。何も起動しません。\n"
     "終了ステータス: すべての FILE でプログラムが起動されるとき 0、そうでないときと\n"
     "出力を書き込めないとき 1、使い方の誤りは 2。\n"},
    {IDS_WHICH_UNKNOWN_OPTION,
     "不明なオプション %s です。- で始まるファイルの前には -- を付けてください"},
    {IDS_WHICH_NO_FILE, "FILE が指定されていません"},
    {IDS_WHICH_PATH, "パス: %s"},
    {IDS_WHICH_EXTENSION, "拡張子: %s"},
    {IDS_WHICH_LIBRARY_ROW, "ライブラリの行: %s、値 \"%s\" = %s"},
    {IDS_WHICH_LIBRARY_FILE, "ライブラリのファイル: %s"},
    {IDS_WHICH_TYPE, "種類: %s (%s)"},
    {IDS_WHICH_PROGRAM_FROM, "プログラムの設定: %s、値 \"%s\" = %s"},
    {IDS_WHICH_MACHINE_DEFAULT, "全ユーザーの既定: %s、値 \"%s\" = %s"},
    {IDS_WHICH_YOUR_CHOICE, "あなたの設定: %s、値 \"%s\" = %s"},
    {IDS_WHICH_HIDES, "全ユーザーの既定を隠しています: %s、値 \"%s\" = %s"},
    {IDS_WHICH_WOULD_START, "起動するプログラム: %s"},
    {IDS_WHICH_ARGUMENT, "引数: %s"},
    {IDS_WHICH_STOPS, "tddisp はここで終わります: %s"},
    {IDS_WHICH_WHY, "理由: %s"},
    {IDS_WHICH_RELATIVE,
     "警告: プログラムが相対パスです。tddisp は起動されたフォルダーからそれを探すので、"
     "フォルダーによって見つからないことがあります"},
    {IDS_WHICH_NONE, "(なし)"},
    {IDS_WHICH_UNREADABLE_VALUE, "(読み込めません)"},
    {IDS_WHICH_NONE_FOUND, "(見つかりません)"},
    {IDS_WHICH_NO_DESCRIPTION, "説明なし: ライブラリに TDDllGetAppInfo がありません"},
};

// A new id needs a row here and in kJapanese. Labels carry no indent or line break, since the
// report adds both when it prints a line; the help text has its own line breaks because main
// appends it to the usage line as it is.
const TDStringResource kEnglish[] = {
    {IDS_WHICH_HELP,
     "Shows, for each FILE, what tddisp would do with it: the extension, the library\n"
     "row and the library's file, the type and its description, and the program that\n"
     "would start with the key it comes from, or the message that tddisp would show\n"
     "and why. Starts nothing.\n"
     "Exit status: 0 when tddisp would start a program for every FILE, 1 otherwise\n"
     "or when the output cannot be written, 2 for a usage error.\n"},
    {IDS_WHICH_UNKNOWN_OPTION, "unknown option %s; put -- before a file that begins with -"},
    {IDS_WHICH_NO_FILE, "no FILE given"},
    {IDS_WHICH_PATH, "path: %s"},
    {IDS_WHICH_EXTENSION, "extension: %s"},
    {IDS_WHICH_LIBRARY_ROW, "library row: %s, value \"%s\" = %s"},
    {IDS_WHICH_LIBRARY_FILE, "library file: %s"},
    {IDS_WHICH_TYPE, "type: %s (%s)"},
    {IDS_WHICH_PROGRAM_FROM, "program from: %s, value \"%s\" = %s"},
    {IDS_WHICH_MACHINE_DEFAULT, "everyone's default: %s, value \"%s\" = %s"},
    {IDS_WHICH_YOUR_CHOICE, "your choice: %s, value \"%s\" = %s"},
    {IDS_WHICH_HIDES, "hides everyone's default: %s, value \"%s\" = %s"},
    {IDS_WHICH_WOULD_START, "would start: %s"},
    {IDS_WHICH_ARGUMENT, "with argument: %s"},
    {IDS_WHICH_STOPS, "tddisp stops: %s"},
    {IDS_WHICH_WHY, "why: %s"},
    {IDS_WHICH_RELATIVE,
     "warning: the program is a relative path; tddisp looks for it from the folder that it is "
     "started in, so it may not be found from another"},
    {IDS_WHICH_NONE, "(none)"},
    {IDS_WHICH_UNREADABLE_VALUE, "(cannot be read)"},
    {IDS_WHICH_NONE_FOUND, "(none found)"},
    {IDS_WHICH_NO_DESCRIPTION, "no description: the library lacks TDDllGetAppInfo"},
};

// Ties each language to its rows. std::size takes the count from the array, so adding a row needs
// no change here.
const TDStringTable kTables[] = {
    {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), kJapanese, std::size(kJapanese)},
    {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), kEnglish, std::size(kEnglish)},
};

}  // namespace

// The header's extern declaration gives this const object external linkage; without it, it would
// be local to this file.
const TDResources TDWhichResources = {kTables, std::size(kTables)};

std::string WhichText(UINT id, std::initializer_list<std::string> args) {
  // Limits the template, not the result: with its NUL it must fit in 1024 bytes, in the Japanese
  // help too, where most characters take several bytes.
  char szText[1024];
  LoadStringA(TDInstanceFromResources(&TDWhichResources), id, szText, sizeof szText);
  // Filling comes after loading, so a long path does not use up szText. For IDS_WHICH_TYPE, {"3",
  // "Text"} gives "type: 3 (Text)" in English.
  return TDFillText(szText, std::vector<std::string>(args));
}
