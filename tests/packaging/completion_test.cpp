// The bash completion of tdreg, asked as bash asks it: the words so far, the one being completed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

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
      {{"tdreg", ""}, "set\nget\nlist\ndelete\nexport\nimport\n--help\n--version\n"},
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
      {{"tdreg", "frobnicate", ""}, ""},
  };
  for (const Case &c : cases) {
    std::string typed;
    for (const std::string &w : c.words) typed += w + " ";
    EXPECT_EQ(Complete(c.words), c.candidates) << typed;
  }
}

TEST(TdregCompletion, ImportCompletesFileNames) {
  EXPECT_EQ(Complete({"tdreg", "import", std::string(TANDREL_COMPLETION)}),
            std::string(TANDREL_COMPLETION) + "\n");
}

}  // namespace
