// SPDX-License-Identifier: MIT
// The command line: split by the Windows rules, its program's name taken off, and rebuilt from a
// vector as a shell association hands it.
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#include <stdlib.h>  // the runtime's __argc and __argv
#else
extern "C" {
// The arguments the process was started with, program name first, as the runtime keeps them for
// a program on the WinMain entry; 0 and NULL in a program with a main of its own.
extern int __argc;
extern char **__argv;
}
#endif

// The Windows command-line rules: blanks and tabs separate, double quotes group, and backslashes
// escape a double quote (2n backslashes before it give n, 2n+1 give n and a literal quote); a
// double-byte character of the system code page is one character.
std::vector<std::string> TDSplitCommandLine(const char *commandLine);

// The command line after its first token, as a Windows program takes its own name off it: up to
// the closing double quote when it begins with one (the end when none closes it), else up to the
// first blank or tab.
const char *TDAfterProgramName(const char *commandLine);

// The command line as a Windows shell association hands it: each argument that is empty or holds a
// blank or tab in double quotes, the arguments joined by one blank; nothing is escaped.
std::string TDBuildCommandLine(int argc, char **argv);

// One argument quoted, where it needs it, so that TDSplitCommandLine (and a Windows program's C
// runtime) reads it back unchanged: a command line that hands on any argument exactly.
std::string TDQuoteArgument(const std::string &arg);
