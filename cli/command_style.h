// SPDX-License-Identifier: MIT
// The one command-line style of the programs: texts in the user's language, a usage error as the
// reason and a pointer to the help (status 2), -h and --help, --version, and an output that counts
// only once it has reached its file.
#pragma once

#include <initializer_list>
#include <string>

// A text in both languages, in UTF-8; "%s" stands for an argument.
struct TDBilingualText {
  const char *english;
  const char *japanese;
};

// The text in the user's language (English, or the system's own Japanese texts for ja, C and
// POSIX), its "%s" replaced by the arguments in turn, in the system code page.
std::string TDInUserLanguage(const TDBilingualText &text,
                             std::initializer_list<std::string> args = {});

// The program as it is installed: its version block's internal name in lower case.
std::string TDProgramName();

// "<program> <file version> (Tandrel <product version>)", from the program's version block.
std::string TDVersionText();

// -h or --help.
bool TDIsHelpOption(const std::string &argument);

// "<program>: <reason>" and "Try '<program> --help'." on standard error; 2, the status to exit
// with.
int TDUsageError(const std::string &reason);

// The usage error for an option that the program does not know.
int TDUnknownOption(const std::string &option);

// The help on standard output, then TDEndOutput(0).
int TDAnswerHelp(const std::string &help);

// TDVersionText() on standard output, then TDEndOutput(0).
int TDAnswerVersion();

// Flushes and closes standard output (std::cout and stdout alike): status, or 1 when anything
// could not be written, after "<program>: cannot write the output: <reason>" on standard error.
int TDEndOutput(int status);
