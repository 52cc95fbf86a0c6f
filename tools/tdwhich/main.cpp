// tdwhich FILE...: which program tddisp would start for each file, and where that choice is stored.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "which_file.h"

namespace {

const char kUsage[] =
    "usage: tdwhich [--] FILE... | --help | --version\n"
    "Shows, for each FILE, what tddisp would do with it: the extension, the library row and the\n"
    "library's file, the type and its description, and the program that would start with the "
    "store\n"
    "and key it comes from, or the message that tddisp would show. Starts nothing.\n"
    "Exit status: 0 when tddisp would start a program for every FILE, 1 otherwise, 2 for a usage "
    "error.\n";

int UsageError(const char *problem) {
  fprintf(stderr, "tdwhich: %s\n%s", problem, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  // The locale's code page, as tddisp's entry sets it; messages come in it.
  setlocale(LC_CTYPE, "");
  int first = 1;
  if (first < argc && strcmp(argv[first], "--help") == 0 && argc == 2) {
    fputs(kUsage, stdout);
    return 0;
  }
  if (first < argc && strcmp(argv[first], "--version") == 0 && argc == 2) {
    printf("tdwhich %s (Tandrel %s)\n", TANDREL_FILE_VERSION, TANDREL_PRODUCT_VERSION);
    return 0;
  }
  if (first < argc && strcmp(argv[first], "--") == 0)
    ++first;
  else if (first < argc && argv[first][0] == '-' && argv[first][1] != '\0')
    return UsageError(
        (std::string("unknown option ") + argv[first] + "; put -- before a file that begins with -")
            .c_str());
  if (first == argc) return UsageError("no FILE given");

  bool bAllPlaced = true;
  for (int i = first; i < argc; ++i) {
    if (i > first) printf("\n");
    bAllPlaced = WhichFile(argv[i]) && bAllPlaced;
  }
  return bAllPlaced ? 0 : 1;
}
