// SPDX-License-Identifier: MIT
// TDDISP's run for one file, from the command line to the command that would start, as a plan.
#include "open_plan.h"

#include "tddisp.h"

OpenOutcome PlanOpen(LPCSTR lpszGivenCmdLine, int argc, char **argv, BOOL bReadHidden) {
  OpenOutcome outcome = {};
  // A relative name that begins with "-" goes on as "./-name", so that no program reads an option.
  std::string cmdLine = DashNameAsPath(lpszGivenCmdLine);
  LPCSTR lpszCmdLine = cmdLine.c_str();
  TakePathFromCommandLine(lpszCmdLine);
  outcome.file = pathBuffer.data();
  // A file that cannot reach the program as the one argument that the library is given is not
  // classified at all. The box names the file as it was given, quotes and all.
  // Started from the shell, tddisp takes one file: two arguments whose quotes pair up across the
  // blank that joins them would rebuild into the quoted path of a third file.
  if ((argv != NULL && argc != 2) || !IsPathOneArgument(lpszCmdLine)) {
    outcome.bRefused = TRUE;
    outcome.file = argc == 2 ? argv[1] : argc > 2 ? lpszGivenCmdLine : "";
    return StopOutcome(outcome, IDS_UNKNOWN_FILE_TYPE, RefusalHint(argc - 1, outcome.file.c_str()));
  }
  char szExtension[TDDISP_EXTENSION_SIZE];
  GetUpperExtension(lpszCmdLine, szExtension);
  outcome.extension = szExtension;

  char szLibrary[TDDISP_LIBRARY_NAME_SIZE];
  outcome.libraryRow = ReadStoredText(HKEY_LOCAL_MACHINE, TANDREL_LIBRARY_KEY, szExtension,
                                      szLibrary, sizeof szLibrary);
  outcome.library = szLibrary;
  if (outcome.libraryRow.lResult != ERROR_SUCCESS) {
    UINT uHint = outcome.libraryRow.bKeyOpened ? IDS_HINT_NO_LIBRARY : IDS_HINT_SET_UP_MACHINE;
    return StopOutcome(outcome, StoreMessage(outcome.libraryRow),
                       StoreHint(outcome.libraryRow.lResult, uHint));
  }

  BOOL bLibraryServes;
  {
    // A library that cannot be loaded, or lacks the export, leaves the type unknown.
    ScopedLibrary hModule(LoadLibraryA(szLibrary));
    outcome.nAppType = QueryAppType(hModule.Get(), pathBuffer.data());
    if (outcome.nAppType != 0)
      outcome.description = QueryAppDescription(hModule.Get(), outcome.nAppType);
    // Asked only for a hint: a library that gave a type serves.
    bLibraryServes = outcome.nAppType != 0 || LibraryServes(hModule.Get());
  }
  if (outcome.nAppType == 0) {
    std::vector<std::string> details;
    UINT uHint = UnknownTypeHint(bLibraryServes, szLibrary, details);
    return StopOutcome(outcome, IDS_UNKNOWN_FILE_TYPE, uHint, details);
  }
  PlanLaunch(outcome.nAppType, lpszCmdLine, bReadHidden, outcome);
  return outcome;
}
