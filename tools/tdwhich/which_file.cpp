// Follows tddisp's run for one file through tddisp's own routines, reporting instead of acting.
#include "which_file.h"

#include <cstdio>
#include <vector>

#include "tddisp.h"
#include "tddll.h"

namespace {

// The message that tddisp would show, as its standard-error line; the file is not placed.
bool Stops(UINT uMessage) {
  char szMessage[TDDISP_MESSAGE_SIZE];
  LoadStringA(TDInstanceFromResources(&TDProgramResources), uMessage, szMessage,
              sizeof szMessage - 1);
  printf("  tddisp stops: %s: %s\n", TDDISP_CAPTION, szMessage);
  return false;
}

// The type's description, from the library as the setup utility asks for it.
std::string Description(HMODULE hModule, int nAppType) {
  char szDescription[TDDLL_DESCRIPTION_SIZE] = "";
  TDDLLGETAPPINFO pfnGetAppInfo = (TDDLLGETAPPINFO)GetProcAddress(hModule, "TDDllGetAppInfo");
  if (pfnGetAppInfo == NULL) return "no description: the library lacks TDDllGetAppInfo";
  pfnGetAppInfo(nAppType, szDescription);
  szDescription[sizeof szDescription - 1] = '\0';
  return szDescription;
}

}  // namespace

bool WhichFile(const std::string &file) {
  // The command line exactly as tddisp's entry would hand it to WinMain.
  std::string arg = file;
  char szProgram[] = "tddisp";
  char *argv[] = {szProgram, arg.data(), NULL};
  std::string line = TDBuildCommandLine(2, argv);
  LPCSTR lpszCmdLine = line.c_str();

  printf("%s\n", file.c_str());
  TakePathFromCommandLine(lpszCmdLine);
  if (!IsPathOneArgument(lpszCmdLine)) return Stops(IDS_UNKNOWN_FILE_TYPE);
  printf("  path: %s\n", pathBuffer.data());

  char szExtension[TDDISP_EXTENSION_SIZE];
  GetUpperExtension(lpszCmdLine, szExtension);
  printf("  extension: %s\n", szExtension);

  char szLibrary[TDDISP_LIBRARY_NAME_SIZE];
  UINT uMessage = ReadLibraryName(szExtension, szLibrary);
  printf("  library row: HKEY_LOCAL_MACHINE\\%s, value \"%s\"", TANDREL_LIBRARY_KEY, szExtension);
  if (uMessage != 0) {
    printf("\n");
    return Stops(uMessage);
  }
  printf(" = %s\n", szLibrary);

  int nAppType;
  {
    // Freed at the end of this block, right after the type query, as tddisp does.
    ScopedLibrary hModule(LoadLibraryA(szLibrary));
    nAppType = QueryAppType(hModule.Get(), pathBuffer.data());
    if (!hModule) {
      printf("  library file: none found\n");
    } else {
      char szFile[4096];
      if (GetModuleFileNameA(hModule.Get(), szFile, sizeof szFile) < sizeof szFile)
        printf("  library file: %s\n", szFile);
      if (nAppType != 0)
        printf("  type: %d (%s)\n", nAppType, Description(hModule.Get(), nAppType).c_str());
    }
  }
  if (nAppType == 0) return Stops(IDS_UNKNOWN_FILE_TYPE);

  char szValueName[TDDISP_VALUE_NAME_SIZE];
  char szKeyPath[TDDISP_KEY_PATH_SIZE];
  FormAppValueName(nAppType, lpszCmdLine, szValueName, szKeyPath);
  printf("  program from: HKEY_CURRENT_USER\\%s, value \"%s\"", szKeyPath, szValueName);
  char szCommand[TDDISP_COMMAND_SIZE];
  uMessage = ReadAppCommand(szKeyPath, szValueName, szCommand);
  if (uMessage != 0) {
    printf("\n");
    return Stops(uMessage);
  }
  printf(" = %s\n", szCommand);

  std::string command;
  if (!AssembleCommand(szCommand, lpszCmdLine, command)) return Stops(IDS_EXECUTABLE_NOT_FOUND);
  std::vector<std::string> args = TDProcessArguments(command.c_str());
  if (args.empty()) {
    printf("  tddisp stops without a message: the program cannot be started\n");
    return false;
  }
  printf("  would start: %s\n", args[0].c_str());
  for (size_t i = 1; i < args.size(); ++i) printf("  with argument: %s\n", args[i].c_str());
  return true;
}
