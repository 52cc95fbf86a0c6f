// SPDX-License-Identifier: MIT
// Reads the program stored for the type, adds the file to it and starts it.
#include <string>

#include "tddisp.h"

namespace {

// The short form of the unquoted path; the command line as it came when there is none (a path with
// blanks, or a path buffer that holds more than the file's path).
std::string ShortFormOfPath(LPCSTR lpszCmdLine) {
  std::vector<char> szShortPath(pathBuffer.size());
  DWORD cch = GetShortPathNameA(pathBuffer.data(), szShortPath.data(), (DWORD)szShortPath.size());
  if (cch == 0 || cch >= szShortPath.size()) return lpszCmdLine;
  return szShortPath.data();
}

}  // namespace

BOOL AssembleCommand(LPCSTR lpszStoredCommand, LPCSTR lpszCmdLine, std::string &command) {
  // The stored command stands first, unchanged; the file follows one blank. The whole may be longer
  // than the stored command's 1024 bytes, since Linux paths are.
  command = lpszStoredCommand;
  command += ' ';
  OSVERSIONINFOA osvi = {};
  osvi.dwOSVersionInfoSize = sizeof osvi;
  GetVersionExA(&osvi);
  if (osvi.dwPlatformId != VER_PLATFORM_WIN32_NT) {
    command += ShortFormOfPath(lpszCmdLine);
    return TRUE;
  }
  DWORD dwBinaryType;
  if (!GetBinaryTypeA(lpszStoredCommand, &dwBinaryType)) return FALSE;
  command +=
      dwBinaryType == SCS_32BIT_BINARY ? std::string(lpszCmdLine) : ShortFormOfPath(lpszCmdLine);
  return TRUE;
}

void FormAppValueName(int nAppType, LPCSTR lpszCmdLine, LPSTR lpszValueName, LPSTR lpszExtension) {
  wsprintfA(lpszValueName, TANDREL_APP_VALUE_FORMAT, nAppType);
  GetUpperExtension(lpszCmdLine, lpszExtension);
}

void FormExtensionKeyPath(HKEY hRoot, LPCSTR lpszExtension, LPSTR lpszKeyPath) {
  lstrcpyA(lpszKeyPath,
           hRoot == HKEY_LOCAL_MACHINE ? TANDREL_MACHINE_KEY_PREFIX : TANDREL_EXTENSION_KEY_PREFIX);
  lstrcatA(lpszKeyPath, lpszExtension);
}

UINT ReadAppCommand(LPCSTR lpszExtension, LPCSTR lpszValueName, LPSTR lpszCommand, HKEY *phRoot) {
  char szKeyPath[TDDISP_KEY_PATH_SIZE];
  BOOL bMissing;
  if (phRoot != NULL) *phRoot = HKEY_CURRENT_USER;
  FormExtensionKeyPath(HKEY_CURRENT_USER, lpszExtension, szKeyPath);
  UINT uMessage = ReadStoredString(HKEY_CURRENT_USER, szKeyPath, lpszValueName, lpszCommand,
                                   TDDISP_COMMAND_SIZE, &bMissing);
  // A user's own value wins, even an empty or unreadable one; the machine's serves only where the
  // user has none, and without one the user's message stands.
  if (uMessage == 0 || !bMissing) return uMessage;
  FormExtensionKeyPath(HKEY_LOCAL_MACHINE, lpszExtension, szKeyPath);
  if (ReadStoredString(HKEY_LOCAL_MACHINE, szKeyPath, lpszValueName, lpszCommand,
                       TDDISP_COMMAND_SIZE) != 0)
    return uMessage;
  if (phRoot != NULL) *phRoot = HKEY_LOCAL_MACHINE;
  return 0;
}

BOOL LaunchApplication(HINSTANCE hInstance, int nAppType, LPCSTR lpszCmdLine) {
  char szValueName[TDDISP_VALUE_NAME_SIZE];
  char szExtension[TDDISP_EXTENSION_SIZE];
  FormAppValueName(nAppType, lpszCmdLine, szValueName, szExtension);

  char szCommand[TDDISP_COMMAND_SIZE];
  std::string command;
  UINT uMessage = ReadAppCommand(szExtension, szValueName, szCommand, NULL);
  if (uMessage == 0 && !AssembleCommand(szCommand, lpszCmdLine, command))
    uMessage = IDS_EXECUTABLE_NOT_FOUND;
  if (uMessage != 0) {
    char szMessage[TDDISP_MESSAGE_SIZE];
    ShowMessage(hInstance, uMessage, szMessage, sizeof szMessage - 1);
    return FALSE;
  }

  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWDEFAULT;
  PROCESS_INFORMATION pi;
  return CreateProcessA(NULL, command.data(), NULL, NULL, FALSE, NORMAL_PRIORITY_CLASS, NULL, NULL,
                        &si, &pi);
}
