// SPDX-License-Identifier: MIT
// What the command-line programs share: the answer to --version, usage errors and the end of their
// output, made from the values of the program's own version block.
#pragma once

#include <string>

// "<program> <file version> (Tandrel <product version>)", the program named as it is installed.
std::string TDVersionText();

// The program as it is installed: its internal name in lower case.
std::string TDProgramName();

// A usage error: "<program>: <problem>" and the usage on standard error; 2, the status to exit
// with.
int TDUsageError(const std::string &problem, const std::string &usage);

// Flushes and closes standard output (std::cout and stdout alike): status, or 1 when anything
// could not be written, after "<program>: cannot write the output: <reason>" on standard error.
int TDEndOutput(int status);
