// SPDX-License-Identifier: MIT
// Prints tddisp's plan for one file, step by step, instead of acting on it.
#include "which_file.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "command_line.h"
#include "open_plan.h"
#include "store_keys.h"
#include "tddll.h"
#include "which_strings.h"

namespace {

void Line(const std::string &text) { printf("  %s\n", text.c_str()); }

// The message that tddisp would show, as its standard-error line, and the hint below it; the file
// is not placed.
bool Stops(const OpenOutcome &outcome) {
  HINSTANCE hInstance = TDInstanceFromResources(&TDProgramResources);
  Line(WhichText(IDS_WHICH_STOPS,
                 {std::string(TDDISP_CAPTION ": ") + OutcomeMessage(hInstance, outcome)}));
  Line(WhichText(IDS_WHICH_WHY, {OutcomeHint(hInstance, outcome)}));
  return false;
}

// Whether a stored program names its folder from the root: "/" on Linux; on Windows a drive's
// root or a share ("C:\", "\\server"), quoted or not.
bool NamesItsRoot(const char *command) {
#ifdef _WIN32
  if (command[0] == '"') ++command;
  bool drive = isalpha((unsigned char)command[0]) && command[1] == ':' &&
               (command[2] == '\\' || command[2] == '/');
  return drive || (command[0] == '\\' && command[1] == '\\');
#else
  return command[0] == '/';
#endif
}

std::string KeyName(HKEY hRoot, const std::string &path) {
  return (hRoot == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\") + path;
}

// One stored value as the report shows it: its key, name and text, "(none)" when it does not
// exist.
void ShowStored(UINT uLabel, HKEY hRoot, const std::string &path, const std::string &name,
                const StoredRead &read, const std::string &text) {
  std::string shown = read.lResult == ERROR_SUCCESS ? text
                      : read.Missing()              ? WhichText(IDS_WHICH_NONE)
                                                    : WhichText(IDS_WHICH_UNREADABLE_VALUE);
  Line(WhichText(uLabel, {KeyName(hRoot, path), name, shown}));
}

// The library's file and the type's description, from the library loaded again as the setup
// utility loads it.
void ShowLibrary(const OpenOutcome &outcome) {
  ScopedLibrary hModule(LoadLibraryA(outcome.library.c_str()));
  char szFile[4096];
  if (!hModule)
    Line(WhichText(IDS_WHICH_LIBRARY_FILE, {WhichText(IDS_WHICH_NONE_FOUND)}));
  else if (GetModuleFileNameA(hModule.Get(), szFile, sizeof szFile) < sizeof szFile)
    Line(WhichText(IDS_WHICH_LIBRARY_FILE, {szFile}));
  if (outcome.nAppType == 0) return;
  char szDescription[TDDLL_DESCRIPTION_SIZE] = "";
  TDDLLGETAPPINFO pfnGetAppInfo = (TDDLLGETAPPINFO)GetProcAddress(hModule.Get(), "TDDllGetAppInfo");
  std::string description = WhichText(IDS_WHICH_NO_DESCRIPTION);
  if (pfnGetAppInfo != NULL) {
    pfnGetAppInfo(outcome.nAppType, szDescription);
    szDescription[sizeof szDescription - 1] = '\0';
    description = szDescription;
  }
  Line(WhichText(IDS_WHICH_TYPE, {std::to_string(outcome.nAppType), description}));
}

// The user's own value and everyone's default, as the lookup took them: which one the program
// came from, and the one that the user's value hides.
void ShowProgram(const OpenOutcome &outcome) {
  const ChoiceLookup &lookup = outcome.program;
  LPCSTR lpszExtension = outcome.extension.c_str();
  std::string ownPath = ExtensionKeyPath(HKEY_CURRENT_USER, lpszExtension);
  std::string machinePath = ExtensionKeyPath(HKEY_LOCAL_MACHINE, lpszExtension);
  bool bOwn = lookup.hFrom == HKEY_CURRENT_USER;
  ShowStored(bOwn ? IDS_WHICH_PROGRAM_FROM : IDS_WHICH_YOUR_CHOICE, HKEY_CURRENT_USER, ownPath,
             outcome.valueName, lookup.own, outcome.storedCommand);
  if (!lookup.own.Missing() && !lookup.machine.Missing())
    ShowStored(IDS_WHICH_HIDES, HKEY_LOCAL_MACHINE, machinePath, outcome.valueName, lookup.machine,
               outcome.hidden);
  else if (!bOwn)
    ShowStored(lookup.hFrom != NULL ? IDS_WHICH_PROGRAM_FROM : IDS_WHICH_MACHINE_DEFAULT,
               HKEY_LOCAL_MACHINE, machinePath, outcome.valueName, lookup.machine,
               outcome.storedCommand);
}

}  // namespace

bool WhichFile(const std::string &file) {
  // The command line and the arguments exactly as tddisp's entry would hand them to WinMain.
  std::string arg = file;
  char szProgram[] = "tddisp";
  char *argv[] = {szProgram, arg.data(), NULL};
  std::string line = TDBuildCommandLine(2, argv);
  OpenOutcome outcome = PlanOpen(line.c_str(), 2, argv, TRUE);

  printf("%s\n", file.c_str());
  if (outcome.bRefused) return Stops(outcome);
  Line(WhichText(IDS_WHICH_PATH, {outcome.file}));
  Line(WhichText(IDS_WHICH_EXTENSION, {outcome.extension}));
  ShowStored(IDS_WHICH_LIBRARY_ROW, HKEY_LOCAL_MACHINE, TANDREL_LIBRARY_KEY, outcome.extension,
             outcome.libraryRow, outcome.library);
  if (outcome.libraryRow.lResult != ERROR_SUCCESS) return Stops(outcome);
  ShowLibrary(outcome);
  if (outcome.nAppType == 0) return Stops(outcome);
  // Stopped before the program was looked up: root under another user's settings.
  if (outcome.valueName.empty()) return Stops(outcome);
  ShowProgram(outcome);
  if (outcome.program.hFrom == NULL) return Stops(outcome);

  if (outcome.storedCommand[0] != '\0' && !NamesItsRoot(outcome.storedCommand.c_str()))
    Line(WhichText(IDS_WHICH_RELATIVE));
  if (outcome.uMessage != 0) return Stops(outcome);
  std::vector<std::string> args =
      TDProcessArguments(outcome.ApplicationName(), outcome.command.c_str());
  if (args.empty()) return Stops(StartFailure(outcome));
  Line(WhichText(IDS_WHICH_WOULD_START, {args[0]}));
  for (size_t i = 1; i < args.size(); ++i) Line(WhichText(IDS_WHICH_ARGUMENT, {args[i]}));
  return true;
}
