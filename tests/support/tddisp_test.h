// SPDX-License-Identifier: MIT
// The built tddisp, run as the desktop runs it, and the messages it ends with.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store_fixture.h"
#ifndef _WIN32
#include "test_env.h"
#endif

inline const std::string kCaption = "Rozovud Orerarudur: ";
inline const std::string k128 = kCaption + "レジストリのオープンに失敗しました\n";
inline const std::string k129 = kCaption + "実行ファイルが見つかりません\n";
inline const std::string k130 = kCaption + "レジストリからの読み込みに失敗しました\n";
inline const std::string k131 = kCaption + "ファイルの種類が不明です\n";

// A text of tddisp in both of its languages.
struct Texts {
  std::string japanese, english;
  const std::string &In(bool english) const { return english ? this->english : japanese; }
};

inline const Texts kOpenFailed = {"レジストリのオープンに失敗しました",
                                  "Could not open Tandrel's settings."};
inline const Texts kNotExecutable = {"実行ファイルが見つかりません",
                                     "Cannot find the executable file."};
inline const Texts kReadFailed = {"レジストリからの読み込みに失敗しました",
                                  "Could not read from Tandrel's settings."};
inline const Texts kUnknownType = {"ファイルの種類が不明です", "The type of the file is unknown."};

// The hints below the messages; %s is the detail that a hint names.
inline const Texts kHintSetUpMachine = {
    "このコンピューターには Tandrel の拡張ライブラリが登録されていません。管理者に "
    "tandrel-setup-desktop の実行を依頼してください。",
    "Tandrel's extension libraries are not registered on this computer. Ask the administrator to "
    "run tandrel-setup-desktop."};
inline const Texts kHintNoLibrary = {
    "このファイルの拡張子には拡張ライブラリが登録されていません。別のプログラムで開くか、管理者に"
    "拡張ライブラリの登録を依頼してください。",
    "No extension library is registered for this file's extension. Open it with another program, "
    "or ask the administrator to register a library for the extension."};
// For type 1 of the tests' library, registered for DOC.
inline const Texts kHintChooseProgram = {
    "DOC の種類 1「Numbered Test File」のファイルを開くプログラムが選ばれていません。Tandrel "
    "設定で選んでください。",
    "No program has been chosen for DOC type 1, \"Numbered Test File\". Choose one in Tandrel "
    "Setup."};
inline const Texts kHintChooseAgain = {
    "この種類のファイルに選ばれたプログラムは実行ファイルではありません。Tandrel "
    "設定でプログラムを選び直してください。",
    "The program chosen for this kind of file is not an executable file. Choose the program again "
    "in Tandrel Setup."};
inline const Texts kHintNameHoldsQuote = {
    "ファイル名に二重引用符 (\") が含まれているため、プログラムに 1 "
    "つの引数として渡せません。ファイル名を変更してください。",
    "The name holds a double quote (\"), which cannot be handed on to the program as one argument. "
    "Rename the file."};
inline const Texts kHintNameSplits = {
    "このファイル名はプログラムに 1 つの引数として渡せません。ファイル名を変更してください。",
    "The name cannot be handed on to the program as one argument. Rename the file."};
inline const Texts kHintOneFile = {
    "ファイルは一度に 1 つしか開けません。1 つずつ開いてください。",
    "Only one file can be opened at a time. Open the files one by one."};
inline const Texts kHintNoFile = {
    "開くファイルが指定されていません。開くファイルのパスを付けて tddisp を起動してください。",
    "No file was given to open. Start tddisp with the path of the file to open."};
inline const Texts kHintUnreadable = {"ファイルを読み込めません: %s",
                                      "The file could not be read: %s."};
inline const Texts kHintLibraryUnusable = {
    "拡張ライブラリ %s を読み込めないか、拡張ライブラリではありません。管理者に tdlibcheck "
    "での確認を依頼してください。",
    "The extension library %s could not be loaded, or is not an extension library. Ask the "
    "administrator to check it with tdlibcheck."};
inline const Texts kHintNotAKind = {
    "ファイルの内容が、この拡張子のライブラリが区別するどの種類にも当たりません。別のプログラムで"
    "開いてください。",
    "The file's content is not one of the kinds that this extension's library tells apart. Open "
    "it with another program."};
inline const Texts kCannotStart = {"プログラムを起動できません", "The program cannot be started."};
// %s the owner of the user hive.
inline const Texts kHintNotYourSettings = {
    "ここにある Tandrel のユーザー設定は %s のものです。root で実行した tddisp "
    "は、ほかのユーザーが選んだプログラムを起動しません。そのユーザーとして開いてください。",
    "The user settings here belong to %s. Run as root, tddisp does not start a program that "
    "another user chose: open the file as that user."};
// %s the program, %s the system's reason.
inline const Texts kHintCannotStart = {
    "システムは %s を起動できません: %s。Tandrel 設定で別のプログラムを選ぶか、管理者に"
    "確認を依頼してください。",
    "The system cannot start %s: %s. Choose another program in Tandrel Setup, or ask the "
    "administrator to check it."};

inline const Texts kHintSettingsNewer = {
    "Tandrel の設定は新しいバージョンの Tandrel で作られています。読み込むには Tandrel "
    "を更新する必要があります。",
    "Tandrel's settings were made by a newer version of Tandrel. Tandrel must be updated to read "
    "them."};

inline const Texts kHintSettingsUnreadable = {
    "Tandrel の設定を読み込めません。設定ファイルが壊れているか読み取れないか、HOME "
    "がフォルダーではありません。tdreg export で原因のファイルがわかります。",
    "Tandrel's settings could not be read: a settings file is damaged or may not be read, or HOME "
    "is not a folder. tdreg export names the file."};

// Whether a file of the name can exist: no Windows name holds a double quote or ends in a
// backslash. A name refused before it is read is handed on all the same.
inline bool NameCanExist([[maybe_unused]] const std::string &name) {
#ifdef _WIN32
  return name.find('"') == std::string::npos && !name.ends_with('\\');
#else
  return true;
#endif
}

// A hint with its detail in place of its first %s.
inline std::string WithDetail(const std::string &hint, const std::string &detail) {
  std::string text = hint;
  size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, detail);
  return text;
}

// A hint with its details in place of its %s, in turn.
inline std::string WithDetails(const std::string &hint, const std::vector<std::string> &details) {
  std::string text = hint;
  for (const std::string &detail : details) text = WithDetail(text, detail);
  return text;
}

// What tddisp writes to standard error about the file (none when empty): the message, then the
// hint on a line of its own.
inline std::string Said(const std::string &file, const std::string &message,
                        const std::string &hint) {
  return kCaption + (file.empty() ? "" : file + ": ") + message + "\n" + hint + "\n";
}

// tddisp's texts in English or in Japanese for the life of the object: on Linux through the
// variables that choose them; on Windows the process's interface language, which Wine takes from
// LANG, is one of the two (Held).
class TextLanguage {
 public:
#ifdef _WIN32
  explicit TextLanguage(bool english)
      : held_((PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE) == english) {}
  bool Held() const { return held_; }

 private:
  bool held_;
#else
  explicit TextLanguage(bool english)
      : language_("LANGUAGE", english ? std::optional<std::string>("en") : std::nullopt),
        locale_("LC_ALL", "C.UTF-8") {}
  bool Held() const { return true; }

 private:
  tdtest::ScopedEnv language_, locale_;
#endif
};

// Options for a run in English or in Japanese (the system's own texts).
inline tdtest::RunOptions InLanguage(tdtest::RunOptions options, bool english) {
  options.env["LC_ALL"] = "C.UTF-8";
  options.env["LANGUAGE"] = english ? std::optional<std::string>("en") : std::nullopt;
  return options;
}

// Whether tddisp writes its message to standard error. TDDISP.EXE, a program of the GUI subsystem,
// shows a box, whose texts the in-process tests read (tddisp_messages_test).
#ifdef _WIN32
inline constexpr bool kSaysOnStandardError = false;
#else
inline constexpr bool kSaysOnStandardError = true;
#endif

class TddispTest : public StoreFixture {
 protected:
  tdtest::RunResult Tddisp(const std::vector<std::string> &args, tdtest::RunOptions options) {
    return tdtest::Run(tdtest::BuiltProgram("tddisp"), args, options);
  }
  tdtest::RunResult Tddisp(const std::string &file) { return Tddisp({file}, StoreOptions()); }
  // Opens the file through tddisp, which must start program with the file as its one argument.
  void ExpectOpens(const std::string &file, const std::string &program) {
    tdtest::RunResult r = Tddisp(file);
    EXPECT_EQ(0, r.exitCode) << file << ": " << r.err;
    EXPECT_EQ(std::vector<std::string>{file}, RecordedArgs(program)) << file;
  }
};

// Each way a run can end before the program starts, with the message, the hint and the exit status
// the user sees. A case of the Linux hive files skips the test on Windows (UsesHiveFiles), which
// then ends once IsSkipped().
struct FailureCase {
  const char *name;
  std::function<void(TddispTest &)> prepare;
  const char *file;  // made below the temporary directory with this content
  std::string content;
  const Texts *message;  // nullptr: none
  const Texts *hint;
  std::string detail;  // of the hint
  int exitCode;
};

inline void PrintTo(const FailureCase &c, std::ostream *out) { *out << c.name; }

inline const FailureCase kFailures[] = {
    {"NoLibraryKey", [](TddispTest &) {}, "memo.doc", "1", &kOpenFailed, &kHintSetUpMachine, "",
     255},
    {"NameWithAQuote", [](TddispTest &t) { t.SetLibrary("DOC", "TDTESTLIB"); }, "say\"hi\".doc",
     "1", &kUnknownType, &kHintNameHoldsQuote, "", 255},
    {"NameWithAQuoteAndBlanks", [](TddispTest &t) { t.SetLibrary("DOC", "TDTESTLIB"); },
     "x\" \"-es.doc", "1", &kUnknownType, &kHintNameHoldsQuote, "", 255},
    {"NameEndingInABackslashAfterABlank", [](TddispTest &t) { t.SetLibrary("DOC", "TDTESTLIB"); },
     "a b.doc\\", "1", &kUnknownType, &kHintNameSplits, "", 255},
    {"NoRowForExtension", [](TddispTest &t) { t.SetLibrary("DOC", "TDTESTLIB"); }, "memo.txt", "1",
     &kReadFailed, &kHintNoLibrary, "", 255},
    {"NoExtensionAndNoUnnamedValue", [](TddispTest &t) { t.SetLibrary("DOC", "TDTESTLIB"); },
     "memo", "1", &kReadFailed, &kHintNoLibrary, "", 255},
    {"TypeZero", [](TddispTest &t) { t.SetLibrary("DOC", "TDTESTLIB"); }, "memo.doc",
     "not a number", &kUnknownType, &kHintNotAKind, "", 255},
    {"LibraryNotFound", [](TddispTest &t) { t.SetLibrary("DOC", "TDNOSUCHLIB"); }, "memo.doc", "1",
     &kUnknownType, &kHintLibraryUnusable, "TDNOSUCHLIB", 255},
    {"LibraryWithoutGetAppType", [](TddispTest &t) { t.SetLibrary("DOC", "TDNOTYPE"); }, "memo.doc",
     "1", &kUnknownType, &kHintLibraryUnusable, "TDNOTYPE", 255},
    {"NoExtensionKey", [](TddispTest &t) { t.SetLibrary("DOC", "TDTESTLIB"); }, "memo.doc", "1",
     &kOpenFailed, &kHintChooseProgram, "", 255},
    {"NoAppValue",
     [](TddispTest &t) {
       t.SetLibrary("DOC", "TDTESTLIB");
       t.SetApp("DOC", "App2", t.Recorder("editor"));
     },
     "memo.doc", "1", &kReadFailed, &kHintChooseProgram, "", 255},
    {"MachineSettingsNewer",
     [](TddispTest &t) {
       t.SetLibrary("DOC", "TDTESTLIB");
       t.MakeHiveNewer(HKEY_LOCAL_MACHINE);
     },
     "memo.doc", "1", &kOpenFailed, &kHintSettingsNewer, "", 255},
    {"UserSettingsNewer",
     [](TddispTest &t) {
       t.SetLibrary("DOC", "TDTESTLIB");
       t.SetApp("DOC", "App1", t.Recorder("editor"));
       t.MakeHiveNewer(HKEY_CURRENT_USER);
     },
     "memo.doc", "1", &kOpenFailed, &kHintSettingsNewer, "", 255},
    {"UserSettingsNewerHidesEveryonesDefault",
     [](TddispTest &t) {
       t.SetLibrary("DOC", "TDTESTLIB");
       t.SetApp("DOC", "App2", t.Recorder("viewer"));
       t.SetMachineApp("DOC", "App1", t.Recorder("editor"));
       t.MakeHiveNewer(HKEY_CURRENT_USER);
     },
     "memo.doc", "1", &kOpenFailed, &kHintSettingsNewer, "", 255},
    // Before, each of these said that no program had been chosen.
    {"UserHiveDamaged",
     [](TddispTest &t) {
       if (!t.UsesHiveFiles()) return;
       t.SetLibrary("DOC", "TDTESTLIB");
       t.SetApp("DOC", "App1", t.Recorder("editor"));
       t.tmp.Write("config/tandrel/user.hive", "not a hive");
     },
     "memo.doc", "1", &kOpenFailed, &kHintSettingsUnreadable, "", 255},
    {"UserHiveUnreadable",
     [](TddispTest &t) {
       if (!t.UsesHiveFiles()) return;
       t.SetLibrary("DOC", "TDTESTLIB");
       t.SetApp("DOC", "App1", t.Recorder("editor"));
       chmod(t.tmp.File("config/tandrel/user.hive").c_str(), 0);
     },
     "memo.doc", "1", &kOpenFailed, &kHintSettingsUnreadable, "", 255},
    {"UserConfigNotAFolder",
     [](TddispTest &t) {
       if (!t.UsesHiveFiles()) return;
       t.SetLibrary("DOC", "TDTESTLIB");
       std::filesystem::remove_all(t.configHome);
       t.tmp.Write("config", "a file where the folder would be");
     },
     "memo.doc", "1", &kOpenFailed, &kHintSettingsUnreadable, "", 255},
    {"StoredCommandNotExecutable",
     [](TddispTest &t) {
       t.SetLibrary("DOC", "TDTESTLIB");
       t.SetApp("DOC", "App1", t.Recorder("editor") + " --flag");
     },
     "memo.doc", "1", &kNotExecutable, &kHintChooseAgain, "", 255},
};
