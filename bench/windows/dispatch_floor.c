// SPDX-License-Identifier: MIT
/* The least that TDDISP.EXE must do for a .doc on Windows: take the file's extension in capitals
   (CharUpperA, so USER32 is loaded as TDDISP's string calls load it), read the library's name
   from the machine's library key, load the library and ask it for the file's type, read the program
   for that type from the user's key, start it with the file and end without waiting. Usage:
   dispatch_floor FILE */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "tddll.h"

static int ReadValue(HKEY root, const char *key, const char *name, char *out, DWORD size) {
  HKEY opened;
  if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return 0;
  LONG result = RegQueryValueExA(opened, name, NULL, NULL, (BYTE *)out, &size);
  RegCloseKey(opened);
  return result == ERROR_SUCCESS;
}

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  char library[256], program[1024], value[16], command[2048], extension[16];
  const char *dot = strrchr(argv[1], '.');
  snprintf(extension, sizeof extension, "%s", dot ? dot + 1 : "");
  CharUpperA(extension);
  if (!ReadValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Obrenti\\Tandrel\\Library", extension, library,
                 sizeof library))
    return 1;
  HMODULE module = LoadLibraryA(library);
  if (!module) return 1;
  TDDLLGETAPPTYPE getAppType =
      (TDDLLGETAPPTYPE)(void (*)(void))GetProcAddress(module, "TDDllGetAppType");
  int type = getAppType ? getAppType(argv[1]) : 0;
  FreeLibrary(module);
  if (type == 0) return 1;
  snprintf(value, sizeof value, "App%d", type);
  char key[64];
  snprintf(key, sizeof key, "Software\\Obrenti\\Tandrel\\%s", extension);
  if (!ReadValue(HKEY_CURRENT_USER, key, value, program, sizeof program)) return 1;
  snprintf(command, sizeof command, "%s %s", program, argv[1]);
  STARTUPINFOA si;
  ZeroMemory(&si, sizeof si);
  si.cb = sizeof si;
  PROCESS_INFORMATION pi;
  if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return 1;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 0;
}
