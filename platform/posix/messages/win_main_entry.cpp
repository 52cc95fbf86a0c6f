// SPDX-License-Identifier: MIT
// The entry of a Windows-style program: the process's main, handing WinMain its command line.
#include <clocale>
#include <string>

#include "command_line.h"
#include "win_message.h"
#include "win_process.h"

int main(int argc, char **argv) {
  TDSetMessageBoxIcon(&TDProgramIcon);
  // The system code page is the locale's; the system's reasons come in the locale's language.
  setlocale(LC_CTYPE, "");
  setlocale(LC_MESSAGES, "");
  __argc = argc;
  __argv = argv;
  std::string line = TDBuildCommandLine(argc, argv);
  return WinMain(TDInstanceFromResources(&TDProgramResources), nullptr, line.data(),
                 SW_SHOWDEFAULT);
}
