// SPDX-License-Identifier: MIT
// TDSETUP's entry: its options and whose choices, the application object on its display, then
// the run.
#include <QApplication>
#include <clocale>

#include "setup_app.h"
#include "start_up.h"

int main(int argc, char **argv) {
  std::setlocale(LC_ALL, "");
  if (int status = AnswerOption(argc, argv); status >= 0) return status;
  // Checked before the window, so that it needs no display.
  theApp.m_choiceStore = ChosenStore(argc, argv);
  if (!MayChange(theApp.m_choiceStore)) return 1;
  std::unique_ptr<QApplication> application = OpenApplication(argc, argv);
  return RunSetup();
}
