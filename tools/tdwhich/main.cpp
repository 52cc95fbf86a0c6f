// SPDX-License-Identifier: MIT
// tdwhich FILE...: which program tddisp would start for each file, and where that choice is stored.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_style.h"
#include "which_file.h"
#include "which_strings.h"
#include "win_loader.h"

namespace {

const char kUsage[] = "usage: tdwhich [--] FILE... | -h | --help | --version\n";

}  // namespace

int main(int argc, char **argv) {
  // It loads each file's library as tddisp does, from the same places.
  TDUseSafeLibrarySearch();
  // The locale's code page and the language of the system's reasons, as tddisp's entry sets them.
  setlocale(LC_CTYPE, "");
#ifdef LC_MESSAGES
  setlocale(LC_MESSAGES, "");
#endif
  // As in GNU tools, options stand anywhere before "--", and --help or --version wins wherever it
  // stands.
  std::vector<std::string> files;
  std::string unknown;
  bool bOptions = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (bOptions && arg == "--") {
      bOptions = false;
    } else if (bOptions && TDIsHelpOption(arg)) {
      return TDAnswerHelp(kUsage + WhichText(IDS_WHICH_HELP));
    } else if (bOptions && arg == "--version") {
      return TDAnswerVersion();
    } else if (bOptions && arg.size() > 1 && arg[0] == '-') {
      if (unknown.empty()) unknown = arg;
    } else {
      files.push_back(arg);
    }
  }
  if (!unknown.empty()) return TDUsageError(WhichText(IDS_WHICH_UNKNOWN_OPTION, {unknown}));
  if (files.empty()) return TDUsageError(WhichText(IDS_WHICH_NO_FILE));

  bool bAllPlaced = true;
  for (size_t i = 0; i < files.size(); ++i) {
    if (i > 0) printf("\n");
    bAllPlaced = WhichFile(files[i]) && bAllPlaced;
  }
  return TDEndOutput(bAllPlaced ? 0 : 1);
}
