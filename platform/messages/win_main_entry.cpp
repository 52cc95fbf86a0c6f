// The entry of a Windows-style program: the process's main, handing WinMain its command line.
#include <clocale>
#include <string>

#include "win_message.h"
#include "win_process.h"

int __argc = 0;
char **__argv = nullptr;

int main(int argc, char **argv) {
  // The system code page is the locale's; the character class is all of the locale that is used.
  setlocale(LC_CTYPE, "");
  __argc = argc;
  __argv = argv;
  TDSetMessageBoxIcon(&TDProgramIcon);
  std::string line = TDBuildCommandLine(argc, argv);
  return WinMain(TDInstanceFromResources(&TDProgramResources), nullptr, line.data(),
                 SW_SHOWDEFAULT);
}
