// SPDX-License-Identifier: MIT
// A program that TDDISP starts in the tests: it writes what it was given to <its own path>.txt,
// the rest of its command line after the program, below it the long form of that argument, and
// then the whole command line.
#include <stdio.h>
#include <string.h>
#include <windows.h>

int main(void) {
  const char *line = GetCommandLineA();
  const char *rest = line;
  // The program token: quoted, or up to the first blank.
  if (*rest == '"') {
    rest = strchr(rest + 1, '"');
    rest = rest ? rest + 1 : "";
  } else {
    while (*rest != '\0' && *rest != ' ' && *rest != '\t') rest++;
  }
  while (*rest == ' ' || *rest == '\t') rest++;

  char argument[MAX_PATH * 4] = "";
  size_t length = 0;
  for (const char *p = rest; *p != '\0' && length + 1 < sizeof argument; p++)
    if (*p != '"') argument[length++] = *p;
  argument[length] = '\0';
  char longForm[MAX_PATH * 4] = "";
  GetLongPathNameA(argument, longForm, sizeof longForm);

  char self[MAX_PATH];
  DWORD size = GetModuleFileNameA(NULL, self, MAX_PATH);
  if (size == 0 || size >= MAX_PATH) return 1;
  // Written beside the name and moved into place, so that the test never reads half of it.
  char part[MAX_PATH + 8], done[MAX_PATH + 8];
  snprintf(part, sizeof part, "%s.part", self);
  snprintf(done, sizeof done, "%s.txt", self);
  FILE *out = fopen(part, "wb");
  if (out == NULL) return 1;
  fprintf(out, "%s\n%s\n%s\n", rest, longForm, line);
  if (fclose(out) != 0) return 1;
  return MoveFileA(part, done) ? 0 : 1;
}
