// SPDX-License-Identifier: MIT
// TDSETUP's entry: the framework's start-up, then the application's one InitInstance.
#include <QApplication>
#include <clocale>

#include "setup_app.h"
#include "setup_resources.h"
#include "start_up.h"
#include "win_loader.h"

int main(int argc, char **argv) {
  // Before the dialog loads the first extension's library.
  TDUseSafeLibrarySearch();
  std::setlocale(LC_ALL, "");
  if (int status = AnswerOption(argc, argv); status >= 0) return status;
  // Checked before the window, so that it needs no display.
  theApp.m_choiceStore = ChosenStore(argc, argv);
  if (!MayChange(theApp.m_choiceStore)) return 1;
  std::unique_ptr<QApplication> application = OpenApplication(argc, argv);
  AfxWinInit(SetupResources());
  // InitInstance runs the dialog modally and returns FALSE, so no message loop follows.
  theApp.InitInstance();
  AfxWinTerm();
  return theApp.m_nExitCode;
}
