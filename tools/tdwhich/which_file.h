// SPDX-License-Identifier: MIT
// The report of what tddisp would do with one file.
#pragma once

#include <string>

// Prints, for the file given as tddisp's argument, each step that tddisp takes and either the
// program that it would start or the message that it would show; starts nothing. TRUE when tddisp
// would start a program.
bool WhichFile(const std::string &file);
