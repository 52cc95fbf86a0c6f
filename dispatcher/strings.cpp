// SPDX-License-Identifier: MIT
// TDDISP's string tables, as the user reads them: Japanese, the program's own, and English. The
// hints say, below a message, what the user can do; %s stands for the one detail a hint names.
#include <iterator>

#include "tddisp.h"

namespace {

// Supplies the message and hint texts in two languages as constant data, with no function of its
// own. Each row pairs an IDS_ number with its text, one array per language, and the arrays are
// joined below into the single object that the rest of the program can name. Both arrays carry the
// same 20 ids, 128 to 132 and 140 to 154, so a new id needs a row in each. OpenOutcome's details
// replace the "%s" marks in turn, so a translation must keep their number and order:
// IDS_HINT_CHOOSE_PROGRAM takes extension, type, description in both languages.
const TDStringResource kJapanese[] = {
    {IDS_REGISTRY_OPEN_FAILED, "レジストリのオープンに失敗しました"},
    {IDS_EXECUTABLE_NOT_FOUND, "実行ファイルが見つかりません"},
    {IDS_REGISTRY_READ_FAILED, "レジストリからの読み込みに失敗しました"},
    {IDS_UNKNOWN_FILE_TYPE, "ファイルの種類が不明です"},
    {IDS_CANNOT_START, "プログラムを起動できません"},
    {IDS_HINT_SET_UP_MACHINE,
     "このコンピューターには Tandrel の拡張ライブラリが登録されていません。管理者に "
     "tandrel-setup-desktop の実行を依頼してください。"},
    {IDS_HINT_NO_LIBRARY,
     "このファイルの拡張子には拡張ライブラリが登録されていません。別のプログラムで開くか、管理者"
     "に拡張ライブラリの登録を依頼してください。"},
    {IDS_HINT_CHOOSE_PROGRAM,
     "%s の種類 %s「%s」のファイルを開くプログラムが選ばれていません。Tandrel "
     "設定で選んでください。"},
    {IDS_HINT_CHOOSE_AGAIN,
     "この種類のファイルに選ばれたプログラムは実行ファイルではありません。Tandrel "
     "設定でプログラムを選び直してください。"},
    {IDS_HINT_NAME_HOLDS_QUOTE,
     "ファイル名に二重引用符 (\") が含まれているため、プログラムに 1 "
     "つの引数として渡せません。ファイル名を変更してください。"},
    {IDS_HINT_NAME_SPLITS,
     "このファイル名はプログラムに 1 つの引数として渡せません。ファイル名を変更してください。"},
    {IDS_HINT_ONE_FILE, "ファイルは一度に 1 つしか開けません。1 つずつ開いてください。"},
    {IDS_HINT_NO_FILE,
     "開くファイルが指定されていません。開くファイルのパスを付けて tddisp を起動してください。"},
    {IDS_HINT_UNREADABLE, "ファイルを読み込めません: %s"},
    {IDS_HINT_LIBRARY_UNUSABLE,
     "拡張ライブラリ %s を読み込めないか、拡張ライブラリではありません。管理者に tdlibcheck "
     "での確認を依頼してください。"},
    {IDS_HINT_NOT_A_KIND,
     "ファイルの内容が、この拡張子のライブラリが区別するどの種類にも当たりません。別のプログラムで"
     "開いてください。"},
    {IDS_HINT_SETTINGS_NEWER,
     "Tandrel の設定は新しいバージョンの Tandrel で作られています。読み込むには Tandrel "
     "を更新する必要があります。"},
    {IDS_HINT_STORE_UNREADABLE,
     "Tandrel の設定を読み込めません。設定ファイルが壊れているか読み取れないか、HOME "
     "がフォルダーではありません。tdreg export で原因のファイルがわかります。"},
    {IDS_HINT_CANNOT_START,
     "システムは %s を起動できません: %s。Tandrel 設定で別のプログラムを選ぶか、管理者に"
     "確認を依頼してください。"},
    {IDS_HINT_NOT_YOUR_SETTINGS,
     "ここにある Tandrel のユーザー設定は %s のものです。root で実行した tddisp "
     "は、ほかのユーザーが選んだプログラムを起動しません。そのユーザーとして開いてください。"},
};

// "Registry" is a Windows word: here it is Tandrel's settings.
const TDStringResource kEnglish[] = {
    {IDS_REGISTRY_OPEN_FAILED, "Could not open Tandrel's settings."},
    {IDS_EXECUTABLE_NOT_FOUND, "Cannot find the executable file."},
    {IDS_REGISTRY_READ_FAILED, "Could not read from Tandrel's settings."},
    {IDS_UNKNOWN_FILE_TYPE, "The type of the file is unknown."},
    {IDS_CANNOT_START, "The program cannot be started."},
    {IDS_HINT_SET_UP_MACHINE,
     "Tandrel's extension libraries are not registered on this computer. Ask the administrator to "
     "run tandrel-setup-desktop."},
    {IDS_HINT_NO_LIBRARY,
     "No extension library is registered for this file's extension. Open it with another program, "
     "or ask the administrator to register a library for the extension."},
    {IDS_HINT_CHOOSE_PROGRAM,
     "No program has been chosen for %s type %s, \"%s\". Choose one in Tandrel Setup."},
    {IDS_HINT_CHOOSE_AGAIN,
     "The program chosen for this kind of file is not an executable file. Choose the program again "
     "in Tandrel Setup."},
    {IDS_HINT_NAME_HOLDS_QUOTE,
     "The name holds a double quote (\"), which cannot be handed on to the program as one "
     "argument. Rename the file."},
    {IDS_HINT_NAME_SPLITS,
     "The name cannot be handed on to the program as one argument. Rename the file."},
    {IDS_HINT_ONE_FILE, "Only one file can be opened at a time. Open the files one by one."},
    {IDS_HINT_NO_FILE,
     "No file was given to open. Start tddisp with the path of the file to open."},
    {IDS_HINT_UNREADABLE, "The file could not be read: %s."},
    {IDS_HINT_LIBRARY_UNUSABLE,
     "The extension library %s could not be loaded, or is not an extension library. Ask the "
     "administrator to check it with tdlibcheck."},
    {IDS_HINT_NOT_A_KIND,
     "The file's content is not one of the kinds that this extension's library tells apart. Open "
     "it with another program."},
    {IDS_HINT_SETTINGS_NEWER,
     "Tandrel's settings were made by a newer version of Tandrel. Tandrel must be updated to read "
     "them."},
    {IDS_HINT_STORE_UNREADABLE,
     "Tandrel's settings could not be read: a settings file is damaged or may not be read, or HOME "
     "is not a folder. tdreg export names the file."},
    {IDS_HINT_CANNOT_START,
     "The system cannot start %s: %s. Choose another program in Tandrel Setup, or ask the "
     "administrator to check it."},
    {IDS_HINT_NOT_YOUR_SETTINGS,
     "The user settings here belong to %s. Run as root, tddisp does not start a program that "
     "another user chose: open the file as that user."},
};

// Ties each language id to its rows. MAKELANGID puts the sublanguage above the low ten bits, so
// the Japanese entry is 0x0411 and the US English one 0x0409. std::size counts the rows from the
// array's own type, 20 for each here, so a row added above is counted without a change on these
// lines; it would not compile if the arrays became plain pointers. Only pointers to the rows are
// given here, which stay valid because the arrays have static storage.
const TDStringTable kTables[] = {
    {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), kJapanese, std::size(kJapanese)},
    {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), kEnglish, std::size(kEnglish)},
};

}  // namespace

// Stands outside the unnamed namespace because it is the way in to the tables, which have no name
// beyond this source file. A const object at namespace scope has internal linkage in C++ unless an
// extern declaration comes first, so a header included above must declare it for other sources to
// link to it. The count is 2 now and follows kTables when a language is added.
const TDResources TDProgramResources = {kTables, std::size(kTables)};
