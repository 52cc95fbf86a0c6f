// SPDX-License-Identifier: MIT
// The program's name and version, from the values of its own version block; compiled into each
// program (tandrel_command_line), since the values are the program's.
#include <cctype>

#include "command_style.h"

std::string TDProgramName() {
  std::string program = TANDREL_INTERNAL_NAME;
  for (char &c : program) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return program;
}

std::string TDVersionText() {
  return TDProgramName() + " " TANDREL_FILE_VERSION " (Tandrel " TANDREL_PRODUCT_VERSION ")";
}
