// SPDX-License-Identifier: MIT
// The bash completion of tdreg, asked as bash asks it: the words so far, the one being completed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"

namespace {

// The candidates for the last word, one per line.
std::string Complete(const std::vector<std::string> &words) {
  std::string script =
      ". \"$0\"; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _tdreg; "
      "[ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\\n' \"${COMPREPLY[@]}\"";
  std::vector<std::string> args = {"-c", script, TANDREL_COMPLETION};
  args.insert(args.end(), words.begin(), words.end());
  tdtest::RunResult r = tdtest::Run("/bin/bash", args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return r.out;
}

TEST(TdregCompletion, OffersCommandsRootKeysAndValueTypes) {
  const std::string roots = "HKEY_LOCAL_MACHINE\\\\\nHKEY_CURRENT_USER\\\\\nHKLM\\\\\nHKCU\\\\\n";
  struct Case {
    std::vector<std::string> words;
    std::string candidates;
  } cases[] = {
      {{"tdreg", ""}, "set\nget\nlist\nchoice\ndelete\nexport\nimport\n--help\n--version\n"},
      {{"tdreg", "ch"}, "choice\n"},
      {{"tdreg", "de"}, "delete\n"},
      {{"tdreg", "set", "-"}, "--type\n"},
      {{"tdreg", "set", "--type", ""}, "sz\ndword\nbinary\n"},
      {{"tdreg", "set", "--type", "dword", ""}, roots},
      {{"tdreg", "set", "HKEY_C"}, "HKEY_CURRENT_USER\\\\\n"},
      {{"tdreg", "list", ""}, roots},
      {{"tdreg", "get", "'HKL"}, "'HKLM\\\n"},
      {{"tdreg", "export", "HKLM\\\\"}, "HKLM\\\\\n"},
      // Past the key come a value's name and data, which are the user's own.
      {{"tdreg", "get", "HKLM\\\\X", ""}, ""},
      {{"tdreg", "set", "HKCU\\\\X", "Name", ""}, ""},
      // choice takes an extension and a type number, not a key.
      {{"tdreg", "choice", ""}, ""},
      {{"tdreg", "frobnicate", ""}, ""},
  };
  for (const Case &c : cases) {
    std::string typed;
    for (const std::string &w : c.words) typed += w + " ";
    EXPECT_EQ(Complete(c.words), c.candidates) << typed;
  }
}

// The names in tdreg's table of commands (kCommands in its main.cpp), in order.
std::vector<std::string> TdregCommands() {
  const std::string source = tdtest::ReadFile(TANDREL_TDREG_MAIN);
  const size_t begin = source.find("kCommands[] = {");
  const size_t end = source.find("\n};", begin);
  EXPECT_NE(begin, std::string::npos) << "no kCommands in " << TANDREL_TDREG_MAIN;
  std::vector<std::string> names;
  if (begin == std::string::npos) return names;
  const std::string table = source.substr(begin, end - begin);
  for (size_t at = table.find("{\"", 1); at != std::string::npos; at = table.find("{\"", at + 1)) {
    const size_t name = at + 2;
    names.push_back(table.substr(name, table.find('"', name) - name));
  }
  return names;
}

TEST(TdregCompletion, OffersEveryCommandOfTdreg) {
  const std::vector<std::string> commands = TdregCommands();
  ASSERT_FALSE(commands.empty());
  std::string expected;
  for (const std::string &command : commands) expected += command + "\n";
  EXPECT_EQ(Complete({"tdreg", ""}), expected + "--help\n--version\n");
}

TEST(TdregCompletion, ImportCompletesFileNames) {
  EXPECT_EQ(Complete({"tdreg", "import", std::string(TANDREL_COMPLETION)}),
            std::string(TANDREL_COMPLETION) + "\n");
}

}  // namespace
