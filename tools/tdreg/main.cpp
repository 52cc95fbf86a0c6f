// tdreg: reads and writes the store from the command line, for installers and administrators.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "version_text.h"

using namespace tdreg_tool;

namespace {

struct Command {
  const char *name;
  const char *arguments;
};

constexpr Command kCommands[] = {
    {"set", "[--type sz|dword|binary] KEY NAME DATA"},
    {"get", "KEY NAME"},
    {"list", "KEY"},
    {"delete", "KEY [NAME]"},
    {"export", "[KEY]"},
    {"import", "FILE"},
};

std::string synopsisOf(const Command &command) {
  return std::string("tdreg ") + command.name + " " + command.arguments;
}

// "tdreg set ... | get KEY NAME | ...": every command in one line.
std::string allSynopses() {
  std::string all = "tdreg";
  for (const auto &c : kCommands) all += std::string(&c == kCommands ? " " : " | ") + c.name + " " + c.arguments;
  return all;
}

constexpr char kHelp[] =
    "KEY is HKEY_LOCAL_MACHINE\\... (HKLM\\...) or HKEY_CURRENT_USER\\... (HKCU\\...); NAME \"\" is the\n"
    "unnamed value. set creates the key and its parents when missing. DATA is text (sz), a decimal or\n"
    "0x number (dword) or hex digits (binary). export and import use the REGEDIT4 text format; FILE - is\n"
    "standard input. Exit status: 0 done, 1 no such key or value or another failure, 2 usage error.\n";

struct UsageError {
  std::string problem;
  std::string synopsis;
};

KeyName keyArgument(const std::string &text, const std::string &synopsis) {
  auto key = parseKeyName(text);
  if (!key) throw UsageError{"not a key of HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER: " + text, synopsis};
  return *key;
}

Value dataArgument(const std::string &type, const std::string &data, const std::string &synopsis) {
  if (type == "sz") return stringValue(data);
  if (type == "dword") {
    if (auto n = parseDword(data)) return dwordValue(*n);
    throw UsageError{"not a 32-bit decimal or 0x number: " + data, synopsis};
  }
  if (auto bytes = parseHexDigits(data)) return {REG_BINARY, std::move(*bytes)};
  throw UsageError{"binary data must be pairs of hex digits: " + data, synopsis};
}

int run(const std::string &command, std::vector<std::string> args) {
  const Command *found = nullptr;
  for (const auto &c : kCommands)
    if (command == c.name) found = &c;
  if (!found) throw UsageError{command.empty() ? "no command" : "unknown command: " + command, allSynopses()};
  const std::string synopsis = synopsisOf(*found);
  auto expect = [&](size_t least, size_t most) {
    if (args.size() < least || args.size() > most) throw UsageError{"wrong number of arguments", synopsis};
  };

  if (command == "set") {
    std::string type = "sz";
    if (!args.empty() && args[0] == "--type") {
      if (args.size() < 2 || (args[1] != "sz" && args[1] != "dword" && args[1] != "binary"))
        throw UsageError{"--type must be sz, dword or binary", synopsis};
      type = args[1];
      args.erase(args.begin(), args.begin() + 2);
    }
    expect(3, 3);
    return setCommand(keyArgument(args[0], synopsis), args[1], dataArgument(type, args[2], synopsis));
  }
  if (command == "get") {
    expect(2, 2);
    return getCommand(keyArgument(args[0], synopsis), args[1]);
  }
  if (command == "list") {
    expect(1, 1);
    return listCommand(keyArgument(args[0], synopsis));
  }
  if (command == "delete") {
    expect(1, 2);
    KeyName key = keyArgument(args[0], synopsis);
    if (args.size() == 1 && key.path.empty()) throw UsageError{"a root key cannot be deleted", synopsis};
    return deleteCommand(key, args.size() == 2 ? std::optional<std::string>(args[1]) : std::nullopt);
  }
  if (command == "export") {
    expect(0, 1);
    return exportCommand(args.empty() ? std::vector<KeyName>{} : std::vector<KeyName>{keyArgument(args[0], synopsis)});
  }
  expect(1, 1);
  return importCommand(args[0]);
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "--help" || command == "-h") {
    std::cout << "usage: " << allSynopses() << " | --help | --version\n" << kHelp;
    return 0;
  }
  if (command == "--version") {
    std::cout << TDVersionText() << '\n';
    return 0;
  }
  int status;
  try {
    status = run(command, std::move(args));
  } catch (const UsageError &e) {
    report(e.problem + "; usage: " + e.synopsis);
    return 2;
  }
  // What was written counts only once it has reached its file.
  std::cout.flush();
  if (!std::cout || std::fclose(stdout) != 0) {
    report(std::string("cannot write the output: ") + std::strerror(errno));
    return 1;
  }
  return status;
}
