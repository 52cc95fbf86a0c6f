#include "start_up.h"

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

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
  static const char usage[] = "usage: tdsetup [--help | --version]\n";
  if (argc < 2) return -1;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::cout << usage
              << "Opens the setup window, in which each user chooses, for each extension and\n"
                 "each type of file in it, the program that tddisp starts. It needs a display\n"
                 "(DISPLAY or WAYLAND_DISPLAY).\n";
    return TDEndOutput(0);
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::cout << TDVersionText() << '\n';
    return TDEndOutput(0);
  }
  return TDUsageError(std::string("unknown argument: ") + argv[1], usage);
}

std::unique_ptr<QApplication> OpenApplication(int &argc, char **argv) {
  QtMessageHandler previous = qInstallMessageHandler(StartUpMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  for (const auto &[type, message] : heldMessages)
    qt_message_output(type, QMessageLogContext(), message);
  heldMessages.clear();
  return application;
}
