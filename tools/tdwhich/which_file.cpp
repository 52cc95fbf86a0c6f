// SPDX-License-Identifier: MIT
// Follows tddisp's run for one file through tddisp's own routines, reporting instead of acting.
#include "which_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "tddisp.h"
#include "tddll.h"
#include "which_strings.h"

namespace {

void Line(const std::string &text) { printf("  %s\n", text.c_str()); }

// The message that tddisp would show, as its standard-error line, and why; the file is not placed.
bool Stops(UINT uMessage, const std::string &why) {
  char szMessage[TDDISP_MESSAGE_SIZE];
  LoadStringA(TDInstanceFromResources(&TDProgramResources), uMessage, szMessage,
              sizeof szMessage - 1);
  Line(WhichText(IDS_WHICH_STOPS, {std::string(TDDISP_CAPTION ": ") + szMessage}));
  Line(WhichText(IDS_WHICH_WHY, {why}));
  return false;
}

std::string KeyName(HKEY hRoot, const std::string &path) {
  return (hRoot == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\") + path;
}

// One stored value as the report shows it: its key, name and text, "(none)" when it does not exist.
struct StoredText {
  std::string key, name, text;
  UINT uMessage;  // 0 when read
  BOOL bMissing;
};

StoredText ReadShown(HKEY hRoot, const std::string &path, LPCSTR lpszName, DWORD cbBuffer) {
  std::vector<char> buffer(cbBuffer);
  StoredText stored{KeyName(hRoot, path), lpszName, "", 0, FALSE};
  stored.uMessage =
      ReadStoredString(hRoot, path.c_str(), lpszName, buffer.data(), cbBuffer, &stored.bMissing);
  stored.text = stored.uMessage == 0
                    ? buffer.data()
                    : WhichText(stored.bMissing ? IDS_WHICH_NONE : IDS_WHICH_UNREADABLE_VALUE);
  return stored;
}

void ShowStored(UINT uLabel, const StoredText &stored) {
  Line(WhichText(uLabel, {stored.key, stored.name, stored.text}));
}

// Why the name cannot reach the program as the one argument that the library is given.
UINT RefusalReason(const std::string &file) {
  if (file.empty()) return IDS_WHY_EMPTY_NAME;
  return file.find('"') != std::string::npos ? IDS_WHY_QUOTE : IDS_WHY_SPLIT;
}

// The system's reason for a failed open of the file.
std::string OpenFailure(WORD nErrCode) {
  switch (nErrCode) {
    case ERROR_PATH_NOT_FOUND:
      return std::make_error_code(std::errc::not_a_directory).message();
    case ERROR_SHARING_VIOLATION:
      return std::make_error_code(std::errc::resource_unavailable_try_again).message();
    case ERROR_READ_FAULT:
      return std::make_error_code(std::errc::io_error).message();
    case ERROR_NOT_ENOUGH_MEMORY:
      return std::make_error_code(std::errc::not_enough_memory).message();
    default:
      return std::make_error_code(std::errc::permission_denied).message();
  }
}

// Why the file cannot be read as the library reads it; empty when it can.
std::string FileProblem(LPCSTR lpszPath) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(lpszPath, error);
  if (status.type() == std::filesystem::file_type::not_found)
    return WhichText(IDS_WHY_FILE_MISSING);
  if (error) return WhichText(IDS_WHY_FILE_UNREADABLE, {error.message()});
  if (status.type() != std::filesystem::file_type::regular)
    return WhichText(IDS_WHY_FILE_UNREADABLE, {WhichText(IDS_WHY_NOT_REGULAR)});
  OFSTRUCT of;
  HFILE hFile = OpenFile(lpszPath, &of, OF_READ | OF_SHARE_DENY_WRITE);
  if (hFile == HFILE_ERROR) {
    if (of.nErrCode == ERROR_FILE_NOT_FOUND) return WhichText(IDS_WHY_FILE_MISSING);
    return WhichText(IDS_WHY_FILE_UNREADABLE, {OpenFailure(of.nErrCode)});
  }
  _lclose(hFile);
  return "";
}

// Why the library gave the type 0.
std::string UnknownTypeReason(HMODULE hModule, LPCSTR lpszLibrary) {
  if (hModule == NULL) return WhichText(IDS_WHY_NO_LIBRARY, {lpszLibrary});
  if (!LibraryServes(hModule)) return WhichText(IDS_WHY_NO_GET_APP_TYPE);
  std::string problem = FileProblem(pathBuffer.data());
  return problem.empty() ? WhichText(IDS_WHY_CONTENT) : problem;
}

// The type's description, from the library as the setup utility asks for it.
std::string Description(HMODULE hModule, int nAppType) {
  char szDescription[TDDLL_DESCRIPTION_SIZE] = "";
  TDDLLGETAPPINFO pfnGetAppInfo = (TDDLLGETAPPINFO)GetProcAddress(hModule, "TDDllGetAppInfo");
  if (pfnGetAppInfo == NULL) return WhichText(IDS_WHICH_NO_DESCRIPTION);
  pfnGetAppInfo(nAppType, szDescription);
  szDescription[sizeof szDescription - 1] = '\0';
  return szDescription;
}

// Why a read of the store failed, unless it found a hive made by a newer version of Tandrel.
std::string StoreWhy(BOOL bNewer, const std::string &why) {
  return bNewer ? WhichText(IDS_WHY_SETTINGS_NEWER) : why;
}

// The library row for the extension; false, after the stop, when tddisp ends there.
bool FindLibrary(LPCSTR lpszExtension, LPSTR lpszLibrary) {
  StoredText row =
      ReadShown(HKEY_LOCAL_MACHINE, TANDREL_LIBRARY_KEY, lpszExtension, TDDISP_LIBRARY_NAME_SIZE);
  ShowStored(IDS_WHICH_LIBRARY_ROW, row);
  UINT uMessage = ReadLibraryName(lpszExtension, lpszLibrary);
  if (uMessage == 0) return true;
  BOOL bNewer = GetLastError() == ERROR_UNKNOWN_REVISION;
  if (uMessage == IDS_REGISTRY_OPEN_FAILED)
    return Stops(uMessage, StoreWhy(bNewer, WhichText(IDS_WHY_NO_LIBRARY_KEY)));
  return Stops(uMessage, StoreWhy(bNewer, row.bMissing ? WhichText(IDS_WHY_NO_ROW, {lpszExtension})
                                                       : WhichText(IDS_WHY_ROW_UNREADABLE)));
}

// The type number, asked of the library and freed right after, as tddisp does; 0 after the stop.
int ClassifyFile(LPCSTR lpszLibrary) {
  ScopedLibrary hModule(LoadLibraryA(lpszLibrary));
  int nAppType = QueryAppType(hModule.Get(), pathBuffer.data());
  char szFile[4096];
  if (!hModule)
    Line(WhichText(IDS_WHICH_LIBRARY_FILE, {WhichText(IDS_WHICH_NONE_FOUND)}));
  else if (GetModuleFileNameA(hModule.Get(), szFile, sizeof szFile) < sizeof szFile)
    Line(WhichText(IDS_WHICH_LIBRARY_FILE, {szFile}));
  if (nAppType == 0) {
    Stops(IDS_UNKNOWN_FILE_TYPE, UnknownTypeReason(hModule.Get(), lpszLibrary));
    return 0;
  }
  Line(WhichText(IDS_WHICH_TYPE, {std::to_string(nAppType), Description(hModule.Get(), nAppType)}));
  return nAppType;
}

// The stored program, the user's own or everyone's default as tddisp takes it, with the one that
// the other hides; false, after the stop, when tddisp ends there.
bool FindProgram(LPCSTR lpszExtension, LPCSTR lpszValueName, LPSTR lpszCommand) {
  char szKeyPath[TDDISP_KEY_PATH_SIZE];
  FormExtensionKeyPath(HKEY_CURRENT_USER, lpszExtension, szKeyPath);
  StoredText own = ReadShown(HKEY_CURRENT_USER, szKeyPath, lpszValueName, TDDISP_COMMAND_SIZE);
  FormExtensionKeyPath(HKEY_LOCAL_MACHINE, lpszExtension, szKeyPath);
  StoredText machine = ReadShown(HKEY_LOCAL_MACHINE, szKeyPath, lpszValueName, TDDISP_COMMAND_SIZE);

  HKEY hRoot;
  UINT uMessage = ReadAppCommand(lpszExtension, lpszValueName, lpszCommand, &hRoot);
  BOOL bNewer = GetLastError() == ERROR_UNKNOWN_REVISION;
  bool bOwn = uMessage == 0 && hRoot == HKEY_CURRENT_USER;
  ShowStored(bOwn ? IDS_WHICH_PROGRAM_FROM : IDS_WHICH_YOUR_CHOICE, own);
  if (!own.bMissing && !machine.bMissing)
    ShowStored(IDS_WHICH_HIDES, machine);
  else if (!bOwn)
    ShowStored(uMessage == 0 ? IDS_WHICH_PROGRAM_FROM : IDS_WHICH_MACHINE_DEFAULT, machine);
  if (uMessage == 0) return true;
  return Stops(uMessage, StoreWhy(bNewer, WhichText(own.bMissing ? IDS_WHY_NO_CHOICE
                                                                 : IDS_WHY_CHOICE_UNREADABLE)));
}

}  // namespace

bool WhichFile(const std::string &file) {
  // The command line exactly as tddisp's entry would hand it to WinMain.
  std::string arg = file;
  char szProgram[] = "tddisp";
  char *argv[] = {szProgram, arg.data(), NULL};
  std::string line = DashNameAsPath(TDBuildCommandLine(2, argv).c_str());
  LPCSTR lpszCmdLine = line.c_str();

  printf("%s\n", file.c_str());
  TakePathFromCommandLine(lpszCmdLine);
  if (!IsPathOneArgument(lpszCmdLine))
    return Stops(IDS_UNKNOWN_FILE_TYPE, WhichText(RefusalReason(file)));
  Line(WhichText(IDS_WHICH_PATH, {pathBuffer.data()}));

  char szExtension[TDDISP_EXTENSION_SIZE];
  GetUpperExtension(lpszCmdLine, szExtension);
  Line(WhichText(IDS_WHICH_EXTENSION, {szExtension}));

  char szLibrary[TDDISP_LIBRARY_NAME_SIZE];
  if (!FindLibrary(szExtension, szLibrary)) return false;
  int nAppType = ClassifyFile(szLibrary);
  if (nAppType == 0) return false;

  char szValueName[TDDISP_VALUE_NAME_SIZE];
  FormAppValueName(nAppType, lpszCmdLine, szValueName, szExtension);
  char szCommand[TDDISP_COMMAND_SIZE];
  if (!FindProgram(szExtension, szValueName, szCommand)) return false;

  if (szCommand[0] != '\0' && szCommand[0] != '/') Line(WhichText(IDS_WHICH_RELATIVE));
  std::string command;
  if (!AssembleCommand(szCommand, lpszCmdLine, command))
    return Stops(IDS_EXECUTABLE_NOT_FOUND, WhichText(IDS_WHY_NOT_EXECUTABLE, {szCommand}));
  std::vector<std::string> args = TDProcessArguments(command.c_str());
  if (args.empty()) {
    Line(WhichText(IDS_WHICH_STOPS_SILENTLY));
    return false;
  }
  Line(WhichText(IDS_WHICH_WOULD_START, {args[0]}));
  for (size_t i = 1; i < args.size(); ++i) Line(WhichText(IDS_WHICH_ARGUMENT, {args[i]}));
  return true;
}
