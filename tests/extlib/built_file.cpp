// SPDX-License-Identifier: MIT
#include "built_file.h"

#include <sstream>

#include "run_program.h"
#include "temp_dir.h"

// Each pass reads the name up to the first blank and getline discards the rest of that line. A
// name listed twice is kept once, and no output gives an empty set.
std::set<std::string> DefinedDynamicSymbols(const std::string &path) {
  tdtest::RunResult r =
      tdtest::Run("/usr/bin/nm", {"-D", "--defined-only", "--format=posix", path});
  std::set<std::string> names;
  std::istringstream lines(r.out);
  // Each line: name, type, value, size.
  for (std::string name, rest; lines >> name && std::getline(lines, rest);) names.insert(name);
  return names;
}

std::set<std::string> NeededLibraries(const std::string &path) {
  tdtest::RunResult r = tdtest::Run("/usr/bin/objdump", {"-p", path});
  std::set<std::string> names;
  std::istringstream lines(r.out);
  // Goes word by word, taking the one after each NEEDED as a library's name.
  for (std::string word; lines >> word;)
    if (word == "NEEDED" && lines >> word) names.insert(word);
  return names;
}

std::string SectionOf(const std::string &path, const std::string &section) {
  tdtest::TempDir dir;
  // The explicit output file matters: without it objcopy would rewrite path itself.
  tdtest::Run("/usr/bin/objcopy",
              {"--dump-section", section + "=" + dir.File("section"), path, dir.File("copy")});
  return tdtest::ReadFile(dir.File("section"));
}
