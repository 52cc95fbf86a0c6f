// SPDX-License-Identifier: MIT
// The string tables of TDSETUP: Japanese, the program's own, and English.
#include <iterator>

#include "resource.h"
#include "setup_resources.h"

namespace {

// Entries are found by id, not by position. The English table must hold the same ids, or a text
// would be missing in one language. Literals that stand side by side without a comma form one
// text, so a comma between them would break the entry. IDS_MACHINE_NOT_WRITABLE is loaded into a
// 512-byte buffer and printed with a newline added, so it has to fit there and carries none
// itself.
const TDStringResource kJapanese[] = {
    {IDS_ABOUTBOX, "バージョン情報(&A)..."},
    {IDS_BROWSE_FILTER, "実行可能ﾌｧｲﾙ (*.exe)|*.exe|すべてのﾌｧｲﾙ (*.*)|*.*||"},
    {IDS_BROWSE_TITLE, "実行ファイルの選択"},
    {IDS_TYPE_LIST_NAME, "ファイルの種類"},
    {IDS_SAVE_FAILED, "設定の保存に失敗しました."},
    {IDS_REGISTRY_OPEN_FAILED,
     "レジストリのオープンに失敗しました.\nインストールをやり直してください."},
    {IDS_DLL_NAME_FAILED,
     "Tandrel 用 DLL 名の取得に失敗しました.\nインストールをやり直してください."},
    {IDS_DLL_FAULTY, "DLL の動作が不良です.開発元へ連絡してください."},
    {IDS_KEY_CREATE_FAILED, "アプリケーション情報を保存するレジストリ・キーの作成に失敗しました."},
    {IDS_NOT_EXECUTABLE, "指定されたファイルは実行可能形式ではありません"},
    {IDS_SETTINGS_NEWER,
     "Tandrel の設定は新しいバージョンの Tandrel で作られています.\nTandrel を更新してください."},
    {IDS_MACHINE_TITLE, "Zaduved Avoza - 全ユーザーの既定"},
    {IDS_MACHINE_NOT_WRITABLE,
     "tdsetup --machine: マシンのストアに書き込めません.全ユーザーの既定は管理者 (root) が"
     "設定します"},
    {IDS_EVERYONES_DEFAULT, "全ユーザーの既定: %s"},
    {IDS_WHY_NO_FILE, "この名前のファイルはありません.プログラムのフルパスを指定してください."},
    {IDS_WHY_NOT_PROGRAM,
     "このファイルは実行できるプログラムではありません (実行可能ファイルでないか実行が許可されて"
     "いません)."},
    {IDS_WHY_NO_ACCESS, "パスの途中のフォルダーを開く権限がありません."},
    {IDS_WHY_ARGUMENTS,
     "プログラムのほかに引数か引用符が含まれています.プログラムのファイルだけを指定してください: "
     "%s"},
    TANDREL_DEFAULT_ROW_STRINGS,
};

// Each %s here has its counterpart in the Japanese text of the same id, since one caller fills in
// both. The default rows come from the same macro in both tables, because extensions and library
// names are not translated: ids 256 and 257 give DOC and TDDLLDOC in either language.
const TDStringResource kEnglish[] = {
    {IDS_ABOUTBOX, "&About..."},
    {IDS_BROWSE_FILTER, "Programs|*.exe|All Files|*.*||"},
    {IDS_BROWSE_TITLE, "Select the Executable File"},
    {IDS_TYPE_LIST_NAME, "File types"},
    {IDS_SAVE_FAILED, "Could not save the setting."},
    {IDS_REGISTRY_OPEN_FAILED, "Could not open Tandrel's settings.\nPlease install again."},
    {IDS_DLL_NAME_FAILED, "Could not get the name of the DLL for Tandrel.\nPlease install again."},
    {IDS_DLL_FAULTY, "The library is not working properly. Please contact its developer."},
    {IDS_KEY_CREATE_FAILED,
     "Could not create the key in Tandrel's settings that stores the application information."},
    {IDS_NOT_EXECUTABLE, "The specified file is not in executable format."},
    {IDS_SETTINGS_NEWER,
     "Tandrel's settings were made by a newer version of Tandrel.\nPlease update Tandrel."},
    {IDS_MACHINE_TITLE, "Zaduved Avoza - Defaults for All Users"},
    {IDS_MACHINE_NOT_WRITABLE,
     "tdsetup --machine: the machine store cannot be written; everyone's defaults are set by an "
     "administrator (root)"},
    {IDS_EVERYONES_DEFAULT, "everyone's default: %s"},
    {IDS_WHY_NO_FILE, "There is no file of this name. Give the program's full path."},
    {IDS_WHY_NOT_PROGRAM,
     "This file is not a program that can be started: not an executable file, or one you may not "
     "run."},
    {IDS_WHY_NO_ACCESS, "You may not open a folder on its path."},
    {IDS_WHY_ARGUMENTS,
     "The text holds arguments or quotes besides the program. Give the program's file alone: %s"},
    TANDREL_DEFAULT_ROW_STRINGS,
};

// Japanese stays first: the test of the default rows reads tables[0]. The language ids work out to
// 0x0411 and 0x0409. std::size takes each count from its array, so a new entry needs no count
// changed here.
const TDStringTable kTables[] = {
    {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), kJapanese, std::size(kJapanese)},
    {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), kEnglish, std::size(kEnglish)},
};

}  // namespace

// The header's extern declaration gives this constant external linkage; without it, a const at
// namespace scope would be local to its file.
const TDResources kSetupStrings = {kTables, std::size(kTables)};
