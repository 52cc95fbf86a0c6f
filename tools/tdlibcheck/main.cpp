// SPDX-License-Identifier: MIT
// tdlibcheck LIBRARY: checks an extension library as the programs load and call it.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "command_style.h"
#include "library_checks.h"

namespace {

// The file that the loader took for the library.
std::string LoadedPath(HMODULE library) {
  // GetModuleFileNameA returns the full buffer size when the path did not fit, so only a smaller
  // length proves a whole path. A path of 300 characters fills the first 256, the buffer doubles
  // to 512, and the second call returns 300.
  std::string path(256, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(library, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// English first, then Japanese. Both state the same options and exit statuses, so a change to
// either has to be made in both.
const TDBilingualText kHelp = {
    "usage: tdlibcheck [--types] LIBRARY | -h | --help | --version\n"
    "Loads LIBRARY as tddisp and tdsetup do (a bare name beside the program, then\n"
    "in the library folder; a file named like an option by its full path) and checks\n"
    "its exports, types and version, one line per finding.\n"
    "With --types, prints for scripts the number of types on the first line, then\n"
    "each type's number, a tab and its description.\n"
    "Exit status: 0 every check passed (with --types: the types were listed),\n"
    "1 a check failed or the output could not be written, 2 usage error.\n",
    "usage: tdlibcheck [--types] LIBRARY | -h | --help | --version\n"
    "LIBRARY を tddisp と tdsetup と同じように読み込み (名前だけならプログラムと\n"
    "同じフォルダー、次にライブラリのフォルダーから。オプションのような名前の\n"
    "ファイルはフルパスで)、エクスポート、種類、バージョンを 1 行ずつ検査します。\n"
    "--types では、スクリプトのために 1 行目に種類の数を、続けて種類ごとに番号、\n"
    "タブ、説明を出力します。\n"
    "終了ステータス: 0 すべての検査に合格 (--types では種類を出力できた)、\n"
    "1 検査の不合格または出力を書き込めない、2 使い方の誤り。\n"};
const TDBilingualText kNoLibrary = {"no LIBRARY given", "LIBRARY が指定されていません"};
const TDBilingualText kOneLibrary = {"one LIBRARY at a time", "LIBRARY は 1 つずつ指定します"};
const TDBilingualText kEmptyLibrary = {"LIBRARY is empty", "LIBRARY が空です"};

// Reports through findings on standard output. A failed check does not stop the later ones; only a
// failed load does, since they need the handle or the path.
int CheckLibrary(const char *name) {
  Findings findings(std::cout);
  ScopedLibrary library(LoadLibraryA(name));
  if (!library) {
    findings.Fail(std::string("cannot load ") + name);
    return TDEndOutput(1);
  }
  // The name given may be bare, so the checks that take a path get the file the loader really
  // took.
  const std::string path = LoadedPath(library.Get());
  findings.Ok("loaded " + path);
  CheckExports(path, findings);
#ifdef _WIN32
  CheckCallingConvention(library.Get(), findings);
#endif
  CheckTypes(library.Get(), findings);
  CheckUnreadablePaths(library.Get(), path, findings);
  CheckVersion(library.Get(), findings);
  ReportVersionBlock(path, findings);
  return TDEndOutput(findings.Failed() ? 1 : 0);
}

// Standard output is left to the list that scripts read; a problem goes to standard error. An
// empty problem text means that the types were listed.
int PrintTypes(const char *name) {
  ScopedLibrary library(LoadLibraryA(name));
  std::string problem = library ? ListTypes(library.Get(), std::cout) : "cannot be loaded";
  if (problem.empty()) return TDEndOutput(0);
  std::cerr << "tdlibcheck: " << name << ": " << problem << '\n';
  return TDEndOutput(1);
}

}  // namespace

int main(int argc, char **argv) {
  // A bare name is the library that the programs would load, never one in the current directory.
  TDUseSafeLibrarySearch();
  // Texts come in the locale's code page.
  setlocale(LC_CTYPE, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && TDIsHelpOption(args[0])) return TDAnswerHelp(TDInUserLanguage(kHelp));
  if (!args.empty() && args[0] == "--version") return TDAnswerVersion();
  // Recognised only as the first argument. Once it is removed, args[0] is the library in both
  // modes, and a second option such as "--types --help" is refused below.
  bool types = !args.empty() && args[0] == "--types";
  if (types) args.erase(args.begin());
  // The size test lets a lone "-" and an empty argument through, and guards args[0][0]. A slash
  // marks a path, so "-dir/x" is taken as a library while "-x" is an unknown option.
  if (!args.empty() && args[0].size() > 1 && args[0][0] == '-' &&
      args[0].find('/') == std::string::npos)
    return TDUnknownOption(args[0]);
  if (args.empty()) return TDUsageError(TDInUserLanguage(kNoLibrary));
  if (args.size() > 1) return TDUsageError(TDInUserLanguage(kOneLibrary));
  if (args[0].empty()) return TDUsageError(TDInUserLanguage(kEmptyLibrary));
  return types ? PrintTypes(args[0].c_str()) : CheckLibrary(args[0].c_str());
}
