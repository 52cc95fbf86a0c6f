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

#include "commands.h"
#include "version_text.h"

using namespace tdreg_tool;

namespace {

struct UsageError {
  std::string problem;
  std::string synopsis;
};

// One command's arguments, once its options are taken out.
struct Call {
  std::vector<std::string> args;
  std::string type = "sz";  // set's --type
  std::string synopsis;
};

KeyName KeyArgument(const std::string &text, const Call &call) {
  auto key = ParseKeyName(text);
  if (!key)
    throw UsageError{"not a key of HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER: " + text,
                     call.synopsis};
  return *key;
}

Value DataArgument(const std::string &data, const Call &call) {
  if (call.type == "sz") return StringValue(data);
  if (call.type == "dword") {
    if (auto n = ParseDword(data)) return DwordValue(*n);
    throw UsageError{"not a 32-bit decimal or 0x number: " + data, call.synopsis};
  }
  if (auto bytes = ParseHexDigits(data)) return {REG_BINARY, std::move(*bytes)};
  throw UsageError{"binary data must be pairs of hex digits: " + data, call.synopsis};
}

int RunSet(const Call &c) {
  return SetCommand(KeyArgument(c.args[0], c), c.args[1], DataArgument(c.args[2], c));
}

int RunGet(const Call &c) { return GetCommand(KeyArgument(c.args[0], c), c.args[1]); }

int RunList(const Call &c) { return ListCommand(KeyArgument(c.args[0], c)); }

int RunDelete(const Call &c) {
  KeyName key = KeyArgument(c.args[0], c);
  if (c.args.size() == 1 && key.path.empty())
    throw UsageError{"a root key cannot be deleted", c.synopsis};
  return DeleteCommand(key,
                       c.args.size() == 2 ? std::optional<std::string>(c.args[1]) : std::nullopt);
}

int RunExport(const Call &c) {
  return ExportCommand(c.args.empty() ? std::vector<KeyName>{}
                                      : std::vector<KeyName>{KeyArgument(c.args[0], c)});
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
    {"delete", "KEY [NAME]", false, 1, 2, RunDelete},
    {"export", "[KEY]", false, 0, 1, RunExport},
    {"import", "FILE", false, 1, 1, RunImport},
};

// "tdreg set ... | get KEY NAME | ...": every command in one line, for a usage error.
std::string AllSynopses() {
  std::string all = "tdreg";
  for (const auto &c : kCommands)
    all += std::string(&c == kCommands ? " " : " | ") + c.name + " " + c.arguments;
  return all;
}

// The help: one command per line, within 80 columns.
std::string Help() {
  std::string help;
  for (const auto &c : kCommands)
    help += std::string(&c == kCommands ? "usage: " : "       ") + "tdreg " + c.name + " " +
            c.arguments + "\n";
  return help +
         "       tdreg --help | --version\n"
         "KEY is HKEY_LOCAL_MACHINE\\... (HKLM\\...) or HKEY_CURRENT_USER\\... (HKCU\\...);\n"
         "NAME \"\" is the unnamed value. set creates the key and its parents when missing.\n"
         "DATA is text (sz), a decimal or 0x number (dword) or hex digits (binary).\n"
         "export and import use the REGEDIT4 text format; FILE - is standard input.\n"
         "Exit status: 0 done, 1 no such key or value or another failure, 2 usage error,\n"
         "and 1 when the output could not be written.\n";
}

int Run(const std::string &name, std::vector<std::string> args) {
  auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                              [&](const Command &c) { return name == c.name; });
  if (command == std::end(kCommands))
    throw UsageError{name.empty() ? "no command" : "unknown command: " + name, AllSynopses()};
  Call call{std::move(args), "sz",
            std::string("tdreg ") + command->name + " " + command->arguments};
  auto &a = call.args;
  if (command->typed && !a.empty() && a[0] == "--type") {
    if (a.size() < 2 || (a[1] != "sz" && a[1] != "dword" && a[1] != "binary"))
      throw UsageError{"--type must be sz, dword or binary", call.synopsis};
    call.type = a[1];
    a.erase(a.begin(), a.begin() + 2);
  }
  if (a.size() < command->least || a.size() > command->most)
    throw UsageError{"wrong number of arguments", call.synopsis};
  return command->handler(call);
}

}  // namespace

int main(int argc, char **argv) try {
  // Names fold by the locale's code page, as tddisp and the setup utility fold them.
  setlocale(LC_CTYPE, "");
  // A large value and the hive's copy are each mapped on their own, so that growing one moves
  // its pages instead of copying them, and freeing one gives its memory back at once.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "--help" || command == "-h") {
    std::cout << Help();
    return TDEndOutput(0);
  }
  if (command == "--version") {
    std::cout << TDVersionText() << '\n';
    return TDEndOutput(0);
  }
  int status;
  try {
    status = Run(command, std::move(args));
  } catch (const UsageError &e) {
    Report(e.problem + "; usage: " + e.synopsis);
    return 2;
  } catch (const OutputFailed &e) {
    // Said here, with the reason of the write that failed: the output cannot take more.
    Report(std::string("cannot write the output: ") + std::strerror(e.error));
    return 1;
  }
  // What was written counts only once it has reached its file.
  return TDEndOutput(status);
} catch (const std::bad_alloc &) {
  // Nothing more is allocated: the line goes out as it stands.
  std::fputs("tdreg: out of memory\n", stderr);
  return 1;
}
