// SPDX-License-Identifier: MIT
// tdreg: reads and writes the store from the command line, for installers and administrators.
#include <malloc.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "command_style.h"
#include "commands.h"

using namespace tdreg_tool;

namespace {

// A usage error's reason, in the user's language; it ends the run with status 2.
struct UsageError {
  std::string reason;
};

// One command's arguments, once its options are taken out.
struct Call {
  std::vector<std::string> args;
  std::string type = "sz";  // set's --type
};

const TDBilingualText kNotAKey = {
    "not a key of HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER: %s",
    "HKEY_LOCAL_MACHINE または HKEY_CURRENT_USER のキーではありません: %s"};
const TDBilingualText kNotADword = {"not a 32-bit decimal or 0x number: %s",
                                    "32 ビットの 10 進数または 0x で始まる数ではありません: %s"};
const TDBilingualText kNotHex = {"binary data must be pairs of hex digits: %s",
                                 "binary のデータは 16 進数字の組にしてください: %s"};
const TDBilingualText kRootKey = {"a root key cannot be deleted", "ルートキーは削除できません"};
const TDBilingualText kNoCommand = {"no command", "コマンドが指定されていません"};
const TDBilingualText kUnknownCommand = {"unknown command: %s", "不明なコマンドです: %s"};
const TDBilingualText kBadType = {"--type must be sz, dword or binary",
                                  "--type は sz、dword、binary のいずれかです"};
const TDBilingualText kNotAType = {"TYPE must be a decimal type number: %s",
                                   "TYPE は 10 進数の種類の番号です: %s"};
const TDBilingualText kArity = {"wrong number of arguments; usage: %s",
                                "引数の数が違います。使い方: %s"};

UsageError Refused(const TDBilingualText &reason, const std::string &arg = "") {
  return UsageError{TDInUserLanguage(reason, {arg})};
}

KeyName KeyArgument(const std::string &text) {
  auto key = ParseKeyName(text);
  if (!key) throw Refused(kNotAKey, text);
  return *key;
}

Value DataArgument(const std::string &data, const Call &call) {
  if (call.type == "sz") return StringValue(data);
  if (call.type == "dword") {
    if (auto n = ParseDword(data)) return DwordValue(*n);
    throw Refused(kNotADword, data);
  }
  if (auto bytes = ParseHexDigits(data)) return {REG_BINARY, std::move(*bytes)};
  throw Refused(kNotHex, data);
}

int RunSet(const Call &c) {
  return SetCommand(KeyArgument(c.args[0]), c.args[1], DataArgument(c.args[2], c));
}

int RunGet(const Call &c) { return GetCommand(KeyArgument(c.args[0]), c.args[1]); }

int RunList(const Call &c) { return ListCommand(KeyArgument(c.args[0])); }

int RunChoice(const Call &c) {
  const std::string &type = c.args[1];
  size_t digits = type.find_first_not_of("0123456789", type[0] == '-' ? 1 : 0);
  if (digits != std::string::npos || type.empty() || type == "-" || type.size() > 10)
    throw Refused(kNotAType, type);
  return ChoiceCommand(c.args[0], std::stoi(type));
}

int RunDelete(const Call &c) {
  KeyName key = KeyArgument(c.args[0]);
  if (c.args.size() == 1 && key.path.empty()) throw Refused(kRootKey);
  return DeleteCommand(key,
                       c.args.size() == 2 ? std::optional<std::string>(c.args[1]) : std::nullopt);
}

int RunExport(const Call &c) {
  return ExportCommand(c.args.empty() ? std::vector<KeyName>{}
                                      : std::vector<KeyName>{KeyArgument(c.args[0])});
}

int RunImport(const Call &c) { return ImportCommand(c.args[0]); }

struct Command {
  const char *name;
  const char *arguments;
  bool typed;  // takes --type before its arguments
  size_t least, most;
  int (*handler)(const Call &);
};

constexpr Command kCommands[] = {
    {"set", "[--type sz|dword|binary] KEY NAME DATA", true, 3, 3, RunSet},
    {"get", "KEY NAME", false, 2, 2, RunGet},
    {"list", "KEY", false, 1, 1, RunList},
    {"choice", "EXT TYPE", false, 2, 2, RunChoice},
    {"delete", "KEY [NAME]", false, 1, 2, RunDelete},
    {"export", "[KEY]", false, 0, 1, RunExport},
    {"import", "FILE", false, 1, 1, RunImport},
};

const TDBilingualText kHelp = {
    "KEY is HKEY_LOCAL_MACHINE\\... (HKLM\\...) or HKEY_CURRENT_USER\\... (HKCU\\...);\n"
    "NAME \"\" is the unnamed value. set creates the key and its parents when missing.\n"
    "DATA is text (sz), a decimal or 0x number (dword) or hex digits (binary).\n"
    "export and import use the REGEDIT4 text format; FILE - is standard input.\n"
    "choice prints the program chosen for the extension's type as tddisp takes it:\n"
    "the user's own value if it exists, else everyone's default.\n"
    "Exit status: 0 done, 1 failed (also when the output could not be written),\n"
    "2 usage error, 3 no such key or value (for choice: no program chosen).\n",
    "KEY は HKEY_LOCAL_MACHINE\\... (HKLM\\...) または HKEY_CURRENT_USER\\...\n"
    "(HKCU\\...)、NAME \"\" は名前のない値です。set はキーと親のキーがなければ作ります。\n"
    "DATA は文字列 (sz)、10 進数か 0x で始まる数 (dword)、16 進数字 (binary) です。\n"
    "export と import は REGEDIT4 の形式を使います。FILE が - なら標準入力です。\n"
    "choice は拡張子の種類に選ばれたプログラムを tddisp と同じく示します。ユーザー\n"
    "自身の値があればそれを、なければ全ユーザーの既定を示します。\n"
    "終了ステータス: 0 完了、1 失敗 (出力を書き込めないときも)、2 使い方の誤り、\n"
    "3 キーまたは値がありません (choice ではプログラムが選ばれていません)。\n"};

// The help: one command per line, within 80 columns.
std::string Help() {
  std::string help;
  for (const auto &c : kCommands)
    help += std::string(&c == kCommands ? "usage: " : "       ") + "tdreg " + c.name + " " +
            c.arguments + "\n";
  return help + "       tdreg -h | --help | --version\n" + TDInUserLanguage(kHelp);
}

int Run(const std::string &name, std::vector<std::string> args) {
  auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                              [&](const Command &c) { return name == c.name; });
  if (command == std::end(kCommands))
    throw name.empty() ? Refused(kNoCommand) : Refused(kUnknownCommand, name);
  Call call{std::move(args), "sz"};
  auto &a = call.args;
  if (command->typed && !a.empty() && a[0] == "--type") {
    if (a.size() < 2 || (a[1] != "sz" && a[1] != "dword" && a[1] != "binary"))
      throw Refused(kBadType);
    call.type = a[1];
    a.erase(a.begin(), a.begin() + 2);
  }
  if (a.size() < command->least || a.size() > command->most)
    throw Refused(kArity, std::string("tdreg ") + command->name + " " + command->arguments);
  return command->handler(call);
}

}  // namespace

int main(int argc, char **argv) try {
  // Names fold by the locale's code page, as tddisp and the setup utility fold them.
  setlocale(LC_CTYPE, "");
#ifdef LC_MESSAGES
  // The system's reasons in the user's language, where the C library has them (Windows gives
  // its own in the user's language).
  setlocale(LC_MESSAGES, "");
#endif
  // A large value and the hive's copy are each mapped on their own, so that growing one moves
  // its pages instead of copying them, and freeing one gives its memory back at once.
#ifndef _WIN32
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
  std::string command = argc > 1 ? argv[1] : "";
  if (TDIsHelpOption(command)) return TDAnswerHelp(Help());
  if (command == "--version") return TDAnswerVersion();
  if (command.size() > 1 && command[0] == '-') return TDUnknownOption(command);
  int status;
  try {
    status = Run(command, std::move(args));
  } catch (const UsageError &e) {
    return TDUsageError(e.reason);
  } catch (const OutputFailed &e) {
    // Said here, with the reason of the write that failed: the output cannot take more.
    Report(std::string("cannot write the output: ") + std::strerror(e.error));
    return kStatusFailed;
  }
  // What was written counts only once it has reached its file.
  return TDEndOutput(status);
} catch (const std::bad_alloc &) {
  // Nothing more is allocated: the line goes out as it stands.
  std::fputs("tdreg: out of memory\n", stderr);
  return 1;
}
