// SPDX-License-Identifier: MIT
// Reads the program stored for the type and adds the file to it; starts it, or shows the stop.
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

BOOL IsNtPlatform() {
  OSVERSIONINFOA osvi = {};
  osvi.dwOSVersionInfoSize = sizeof osvi;
  GetVersionExA(&osvi);
  return osvi.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

}  // namespace

BOOL AssembleCommand(LPCSTR lpszStoredCommand, LPCSTR lpszCmdLine, std::string &application,
                     std::string &command) {
  // The stored command stands first, unchanged; the file follows one blank. The whole may be longer
  // than the stored command's 1024 bytes, since Linux paths are.
  application.clear();
  command = lpszStoredCommand;
  command += ' ';
  if (!IsNtPlatform()) {
    // Nothing was checked: the system's search of the command line finds the program, as it
    // finds a bare name or a command with arguments.
    command += ShortFormOfPath(lpszCmdLine);
    return TRUE;
  }
  DWORD dwBinaryType;
  if (!GetBinaryTypeA(lpszStoredCommand, &dwBinaryType)) return FALSE;
  // The file checked is the file started: named, it is not searched for along the command line,
  // where an unquoted path's first blank would end a shorter program's name.
  application = lpszStoredCommand;
  command +=
      dwBinaryType == SCS_32BIT_BINARY ? std::string(lpszCmdLine) : ShortFormOfPath(lpszCmdLine);
  return TRUE;
}

void FormAppValueName(int nAppType, LPCSTR lpszCmdLine, LPSTR lpszValueName, LPSTR lpszExtension) {
  wsprintfA(lpszValueName, TANDREL_APP_VALUE_FORMAT, nAppType);
  GetUpperExtension(lpszCmdLine, lpszExtension);
}

void PlanLaunch(int nAppType, LPCSTR lpszCmdLine, BOOL bReadHidden, OpenOutcome &outcome) {
  // Root under another user's HOME would start, as root, the program that user chose.
  char szOwner[TDDISP_MESSAGE_SIZE];
  if (!TDIsUserHiveTrusted(szOwner, sizeof szOwner)) {
    StopOutcome(outcome, IDS_REGISTRY_OPEN_FAILED, IDS_HINT_NOT_YOUR_SETTINGS, {szOwner});
    return;
  }
  char szValueName[TDDISP_VALUE_NAME_SIZE];
  char szExtension[TDDISP_EXTENSION_SIZE];
  FormAppValueName(nAppType, lpszCmdLine, szValueName, szExtension);
  outcome.valueName = szValueName;

  char szCommand[TDDISP_COMMAND_SIZE];
  outcome.program = LookUpChoice(szExtension, szValueName, szCommand, sizeof szCommand,
                                 bReadHidden ? &outcome.hidden : NULL);
  outcome.storedCommand = szCommand;
  // Without a value that serves, the message is the user's own read's.
  if (outcome.program.hFrom == NULL) {
    // The hint names the kind to choose a program for.
    StopOutcome(outcome, StoreMessage(outcome.program.own),
                StoreHint(outcome.program.Result(), IDS_HINT_CHOOSE_PROGRAM),
                {szExtension, std::to_string(nAppType), outcome.description});
  } else if (!AssembleCommand(szCommand, lpszCmdLine, outcome.application, outcome.command)) {
    outcome.command.clear();
    StopOutcome(outcome, IDS_EXECUTABLE_NOT_FOUND, IDS_HINT_CHOOSE_AGAIN);
  } else if (IsNtPlatform() && StopIfCannotStart(szCommand, outcome)) {
    // An executable that the system would refuse all the same: its interpreter or loader.
    outcome.application.clear();
    outcome.command.clear();
  }
}

OpenOutcome StartFailure(const OpenOutcome &outcome) {
  // Something changed since the plan: say what stands in the way now, if it can be told.
  OpenOutcome failed = outcome;
  if (!StopIfCannotStart(outcome.storedCommand.c_str(), failed))
    StopOutcome(failed, IDS_CANNOT_START, IDS_HINT_CHOOSE_AGAIN);
  return failed;
}

BOOL LaunchApplication(HINSTANCE hInstance, const OpenOutcome &outcome) {
  if (outcome.uMessage != 0) {
    ShowOutcome(hInstance, outcome);
    return FALSE;
  }
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWDEFAULT;
  PROCESS_INFORMATION pi;
  std::string command = outcome.command;
  if (CreateProcessA(outcome.ApplicationName(), command.data(), NULL, NULL, FALSE,
                     NORMAL_PRIORITY_CLASS, NULL, NULL, &si, &pi))
    return TRUE;
  ShowOutcome(hInstance, StartFailure(outcome));
  return FALSE;
}
