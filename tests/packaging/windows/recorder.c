/* SPDX-License-Identifier: MIT */
/* A program for the MSI's tests to choose: it appends the command line it was started with, one
   line, to the file named as itself with ".log" in place of ".exe". */
#include <windows.h>

#include <stdio.h>
#include <string.h>

int main(void) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(NULL, path, sizeof path);
  if (length < 4 || length >= sizeof path) return 1;
  strcpy(path + length - 3, "log");
  FILE *log = fopen(path, "a");
  if (!log) return 1;
  fprintf(log, "%s\n", GetCommandLineA());
  return fclose(log) == 0 ? 0 : 1;
}
