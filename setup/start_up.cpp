// SPDX-License-Identifier: MIT
#include "start_up.h"

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

#include "resource.h"
#include "setup_resources.h"
#include "version_text.h"

namespace {

std::vector<std::pair<QtMsgType, QString>> heldMessages;

// Qt reports a display it cannot open as a fatal message and then aborts; this ends first. Other
// messages wait, so that a failed start prints one line only.
void StartUpMessage(QtMsgType type, const QMessageLogContext &, const QString &message) {
  if (type == QtFatalMsg) {
    static const char line[] =
        "tdsetup: cannot open a display; start it on the desktop (DISPLAY or WAYLAND_DISPLAY)\n";
    ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
    (void)written;  // nowhere left to report it
    _exit(1);
  }
  heldMessages.emplace_back(type, message);
}

}  // namespace

int AnswerOption(int argc, char **argv) {
  static const char usage[] = "usage: tdsetup [--machine | --help | --version]\n";
  if (argc < 2 || (argc == 2 && std::strcmp(argv[1], "--machine") == 0)) return -1;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::cout << usage
              << "Opens the setup window, in which each user chooses, for each extension and\n"
                 "each type of file in it, the program that tddisp starts. It needs a display\n"
                 "(DISPLAY or WAYLAND_DISPLAY).\n"
                 "With --machine, an administrator chooses everyone's defaults: the programs\n"
                 "that tddisp starts for a user who has chosen none of their own.\n";
    return TDEndOutput(0);
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::cout << TDVersionText() << '\n';
    return TDEndOutput(0);
  }
  // The first argument that is not --machine is the one not understood.
  const char *unknown = argv[std::strcmp(argv[1], "--machine") == 0 ? 2 : 1];
  return TDUsageError(std::string("unknown argument: ") + unknown, usage);
}

ChoiceStore ChosenStore(int argc, char **argv) {
  return argc >= 2 && std::strcmp(argv[1], "--machine") == 0 ? MACHINE_CHOICES : USER_CHOICES;
}

bool MayChange(ChoiceStore store) {
  if (store == USER_CHOICES || MayWriteChoices(store)) return true;
  char szLine[512];
  LoadStringA(TDInstanceFromResources(&kSetupStrings), IDS_MACHINE_NOT_WRITABLE, szLine,
              sizeof szLine);
  std::cerr << szLine << '\n';
  return false;
}

std::unique_ptr<QApplication> OpenApplication(int &argc, char **argv) {
  QtMessageHandler previous = qInstallMessageHandler(StartUpMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  // The app id that ties every window, message boxes included, to the desktop entry and its icon
  // under Wayland; X11 ties them by the window class, tdsetup, the entry's StartupWMClass.
  QGuiApplication::setDesktopFileName(QStringLiteral("tandrel-tdsetup"));
  for (const auto &[type, message] : heldMessages)
    qt_message_output(type, QMessageLogContext(), message);
  heldMessages.clear();
  return application;
}
