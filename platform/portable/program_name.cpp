// SPDX-License-Identifier: MIT
#include <cstring>

#include "command_line.h"

const char *TDAfterProgramName(const char *commandLine) {
  if (*commandLine == '"') {
    // A backslash escapes nothing here, unlike in TDSplitCommandLine; the result keeps any blank
    // behind the name.
    const char *close = strchr(commandLine + 1, '"');
    return close ? close + 1 : commandLine + strlen(commandLine);
  }
  return commandLine + strcspn(commandLine, " \t");
}
