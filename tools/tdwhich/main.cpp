// SPDX-License-Identifier: MIT
// tdwhich FILE...: which program tddisp would start for each file, and where that choice is stored.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "which_file.h"
#include "which_strings.h"

namespace {

const char kUsage[] = "usage: tdwhich [--] FILE... | --help | --version\n";

int UsageError(const std::string &problem) {
  fprintf(stderr, "tdwhich: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Exit status 1 when what was printed did not all reach standard output.
int Finish(int status) {
  if (fflush(stdout) == 0 && !ferror(stdout)) return status;
  fprintf(stderr, "tdwhich: %s\n", WhichText(IDS_WHICH_NOT_WRITTEN).c_str());
  return 1;
}

}  // namespace

int main(int argc, char **argv) {
  // The locale's code page, as tddisp's entry sets it; messages come in it.
  setlocale(LC_CTYPE, "");
  // As in GNU tools, options stand anywhere before "--", and --help or --version wins wherever it
  // stands.
  std::vector<std::string> files;
  std::string unknown;
  bool bOptions = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (bOptions && arg == "--") {
      bOptions = false;
    } else if (bOptions && arg == "--help") {
      printf("%s%s", kUsage, WhichText(IDS_WHICH_HELP).c_str());
      return Finish(0);
    } else if (bOptions && arg == "--version") {
      printf("tdwhich %s (Tandrel %s)\n", TANDREL_FILE_VERSION, TANDREL_PRODUCT_VERSION);
      return Finish(0);
    } else if (bOptions && arg.size() > 1 && arg[0] == '-') {
      if (unknown.empty()) unknown = arg;
    } else {
      files.push_back(arg);
    }
  }
  if (!unknown.empty()) return UsageError(WhichText(IDS_WHICH_UNKNOWN_OPTION, {unknown}));
  if (files.empty()) return UsageError(WhichText(IDS_WHICH_NO_FILE));

  bool bAllPlaced = true;
  for (size_t i = 0; i < files.size(); ++i) {
    if (i > 0) printf("\n");
    bAllPlaced = WhichFile(files[i]) && bAllPlaced;
  }
  return Finish(bAllPlaced ? 0 : 1);
}
