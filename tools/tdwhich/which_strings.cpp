// SPDX-License-Identifier: MIT
#include "which_strings.h"

#include <iterator>

namespace {

// Rows pair a message id with its Japanese text, and kEnglish holds the same ids, so a new id
// needs a row in both arrays. WhichText fills the "%s" marks strictly from left to right, so a
// translation may reword a text but must keep the number of marks and their meaning in order. The
// three marks of a stored-value row, for instance, receive key, value name and value in that
// order, as ShowStored passes them.
const TDStringResource kJapanese[] = {
    {IDS_WHICH_HELP,
     "FILE ごとに, tddisp がそのファイルをどう扱うかを示します: 拡張子, ライブラリの\n"
     "行とライブラリのファイル, 種類とその説明, 起動されるプログラムとその設定の\n"
     "キー, または tddisp が表示するメッセージとその理由. 何も起動しません.\n"
     "終了ステータス: すべての FILE でプログラムが起動されるとき 0, そうでないときと\n"
     "出力を書き込めないとき 1, 使い方の誤りは 2.\n"},
    {IDS_WHICH_UNKNOWN_OPTION,
     "不明なオプション %s です. - で始まるファイルの前には -- を付けてください"},
    {IDS_WHICH_NO_FILE, "FILE が指定されていません"},
    {IDS_WHICH_NOT_WRITTEN, "出力を書き込めません"},
    {IDS_WHICH_PATH, "パス: %s"},
    {IDS_WHICH_EXTENSION, "拡張子: %s"},
    {IDS_WHICH_LIBRARY_ROW, "ライブラリの行: %s, 値 \"%s\" = %s"},
    {IDS_WHICH_LIBRARY_FILE, "ライブラリのファイル: %s"},
    {IDS_WHICH_TYPE, "種類: %s (%s)"},
    {IDS_WHICH_PROGRAM_FROM, "プログラムの設定: %s, 値 \"%s\" = %s"},
    {IDS_WHICH_MACHINE_DEFAULT, "全ユーザーの既定: %s, 値 \"%s\" = %s"},
    {IDS_WHICH_YOUR_CHOICE, "あなたの設定: %s, 値 \"%s\" = %s"},
    {IDS_WHICH_HIDES, "全ユーザーの既定を隠しています: %s, 値 \"%s\" = %s"},
    {IDS_WHICH_WOULD_START, "起動するプログラム: %s"},
    {IDS_WHICH_ARGUMENT, "引数: %s"},
    {IDS_WHICH_STOPS, "tddisp はここで終わります: %s"},
    {IDS_WHICH_STOPS_SILENTLY, "tddisp はメッセージなしで終わります: プログラムを起動できません"},
    {IDS_WHICH_WHY, "理由: %s"},
    {IDS_WHICH_RELATIVE,
     "警告: プログラムが相対パスです. tddisp は起動されたフォルダーからそれを探すので, "
     "フォルダーによって見つからないことがあります"},
    {IDS_WHICH_NONE, "(なし)"},
    {IDS_WHICH_UNREADABLE_VALUE, "(読み込めません)"},
    {IDS_WHICH_NONE_FOUND, "(見つかりません)"},
    {IDS_WHICH_NO_DESCRIPTION, "説明なし: ライブラリに TDDllGetAppInfo がありません"},
    {IDS_WHY_EMPTY_NAME, "ファイル名が空です"},
    {IDS_WHY_QUOTE,
     "名前に二重引用符 (\") が含まれており, 1 つの引数としてプログラムに渡せません. "
     "ファイル名を変えてください"},
    {IDS_WHY_SPLIT,
     "名前に空白が含まれ, 末尾が \\ か 2 バイト文字の 1 バイト目なので, 閉じる引用符が"
     "名前の一部になってしまいます. ファイル名を変えてください"},
    {IDS_WHY_FILE_MISSING, "ファイルがありません"},
    {IDS_WHY_FILE_UNREADABLE, "ファイルを読み込めません: %s"},
    {IDS_WHY_NOT_REGULAR, "通常のファイルではありません (フォルダー, FIFO, デバイスなど)"},
    {IDS_WHY_CONTENT, "ライブラリがファイルの内容をこの拡張子の種類のどれとも認めません"},
    {IDS_WHY_NO_LIBRARY, "ライブラリ %s を読み込めません"},
    {IDS_WHY_NO_GET_APP_TYPE, "ライブラリに TDDllGetAppType がありません"},
    {IDS_WHY_NO_LIBRARY_KEY,
     "ライブラリのキーがありません. 管理者の設定手順 (tandrel-setup-desktop) で作られます"},
    {IDS_WHY_NO_ROW, "拡張子 \"%s\" にはライブラリが登録されていません"},
    {IDS_WHY_ROW_UNREADABLE, "ライブラリの行を読み込めません (長すぎるか, 文字列ではありません)"},
    {IDS_WHY_NO_CHOICE,
     "この種類のプログラムが, あなたの設定にも全ユーザーの既定にもありません. "
     "Tandrel Setup で選んでください"},
    {IDS_WHY_CHOICE_UNREADABLE,
     "あなたの設定を読み込めません (長すぎるか, 文字列ではありません). "
     "Tandrel Setup で選び直してください"},
    {IDS_WHY_NOT_EXECUTABLE,
     "\"%s\" は実行ファイルではありません. 引数や引用符を付けず, 実行できる既存のファイルを "
     "Tandrel Setup で選んでください"},
    {IDS_WHY_SETTINGS_NEWER,
     "Tandrel の設定は新しいバージョンの Tandrel で作られています. 読み込むには Tandrel "
     "を更新する必要があります"},
};

// The help text carries its own line breaks, while the report's labels and reasons have none,
// because Line adds the indent and the newline around them. The reasons start in lower case since
// they are set into other texts: IDS_WHY_NOT_REGULAR goes into IDS_WHY_FILE_UNREADABLE, and that
// result into "why: %s". Where a text is split over several literals the compiler joins them as
// they stand, so the blank between two words must be inside one of the quotes.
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
    {IDS_WHICH_NOT_WRITTEN, "cannot write the output"},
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
    {IDS_WHICH_STOPS_SILENTLY, "tddisp stops without a message: the program cannot be started"},
    {IDS_WHICH_WHY, "why: %s"},
    {IDS_WHICH_RELATIVE,
     "warning: the program is a relative path; tddisp looks for it from the folder that it is "
     "started in, so it may not be found from another"},
    {IDS_WHICH_NONE, "(none)"},
    {IDS_WHICH_UNREADABLE_VALUE, "(cannot be read)"},
    {IDS_WHICH_NONE_FOUND, "(none found)"},
    {IDS_WHICH_NO_DESCRIPTION, "no description: the library lacks TDDllGetAppInfo"},
    {IDS_WHY_EMPTY_NAME, "the file name is empty"},
    {IDS_WHY_QUOTE,
     "the name holds a double quote (\"), which cannot be handed to a program as part of one "
     "argument; rename the file"},
    {IDS_WHY_SPLIT,
     "the name holds a blank and ends in \\ or in the first byte of a double-byte character, "
     "which would take its closing quote into the name; rename the file"},
    {IDS_WHY_FILE_MISSING, "the file does not exist"},
    {IDS_WHY_FILE_UNREADABLE, "the file cannot be read: %s"},
    {IDS_WHY_NOT_REGULAR, "not a regular file (a folder, FIFO, device or the like)"},
    {IDS_WHY_CONTENT, "the library takes the file's content for none of the extension's kinds"},
    {IDS_WHY_NO_LIBRARY, "the library %s cannot be loaded"},
    {IDS_WHY_NO_GET_APP_TYPE, "the library lacks TDDllGetAppType"},
    {IDS_WHY_NO_LIBRARY_KEY,
     "there is no library key; the administrator's set-up step (tandrel-setup-desktop) "
     "creates it"},
    {IDS_WHY_NO_ROW, "no library is registered for the extension \"%s\""},
    {IDS_WHY_ROW_UNREADABLE, "the library row cannot be read (too long, or not a text)"},
    {IDS_WHY_NO_CHOICE,
     "no program is chosen for this type, neither by you nor as everyone's default; choose one "
     "in Tandrel Setup"},
    {IDS_WHY_CHOICE_UNREADABLE,
     "your own choice cannot be read (too long, or not a text); choose it again in Tandrel Setup"},
    {IDS_WHY_NOT_EXECUTABLE,
     "\"%s\" is not an executable file; choose, in Tandrel Setup, an existing file that you may "
     "run, without arguments or quotes"},
    {IDS_WHY_SETTINGS_NEWER,
     "Tandrel's settings were made by a newer version of Tandrel; Tandrel must be updated to read "
     "them"},
};

// Ties a language id to its array of texts. std::size takes the row count from the array itself,
// so adding a message needs no change here, but adding a language needs both a new array and a row
// in this table.
const TDStringTable kTables[] = {
    {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), kJapanese, std::size(kJapanese)},
    {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), kEnglish, std::size(kEnglish)},
};

// Kept apart from TDProgramResources, from which Stops loads tddisp's own messages. The ids here
// therefore need to be unique only among these texts and may share numbers with tddisp's.
const TDResources kWhichResources = {kTables, std::size(kTables)};

}  // namespace

// Loads the text, then puts the arguments in by plain search and replace rather than by a
// printf-style call, so "%s" is the only mark with a meaning and the arguments may have any
// length. With the default empty list the loop does not run and the text comes back as loaded. The
// result is an independent string, so it can itself be an argument of another call.
std::string WhichText(UINT id, std::initializer_list<std::string> args) {
  // Limits the stored text before substitution, terminator included; a longer one would be cut.
  // The arguments are added later in the std::string and do not count towards this size.
  char szText[1024];
  LoadStringA(TDInstanceFromResources(&kWhichResources), id, szText, sizeof szText);
  std::string text = szText;
  // Where the next search begins; everything before it is finished text.
  size_t at = 0;
  for (const std::string &arg : args) {
    // Searching from here instead of from the start keeps a "%s" inside an earlier argument, such
    // as a file name, from being taken for a mark.
    at = text.find("%s", at);
    // Arguments beyond the last mark are dropped. With too few arguments the loop ends by itself
    // and the leftover "%s" stays visible in the result. The check must come before replace, which
    // throws when given npos as its position.
    if (at == std::string::npos) break;
    // The 2 is the length of "%s". An empty argument simply removes the mark.
    text.replace(at, 2, arg);
    // Steps over the inserted text. With "type: %s (%s)" and the arguments "3" and "100%s", the
    // first mark is found at 6 and the position moves to 7; the second is found at 9 and the
    // position moves to 14, giving "type: 3 (100%s)" with the argument's own "%s" untouched.
    at += arg.size();
  }
  return text;
}
