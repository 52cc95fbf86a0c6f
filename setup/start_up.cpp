// SPDX-License-Identifier: MIT
#include "start_up.h"

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "command_style.h"
#include "resource.h"
#include "setup_resources.h"

namespace {

// Does the work that comes before the setup window: answers the options that end the program,
// picks the store, checks that it may be changed and creates the QApplication. StartUpMessage is
// Qt's message handler only while OpenApplication constructs that object. A fatal message ends the
// process there; others collect in heldMessages and are passed on afterwards.
std::vector<std::pair<QtMsgType, QString>> heldMessages;

const TDBilingualText kNoDisplay = {
    "tdsetup: cannot open a display; start it on the desktop (DISPLAY or WAYLAND_DISPLAY)\n",
    "tdsetup: ディスプレイを開けません。デスクトップで起動してください (DISPLAY または "
    "WAYLAND_DISPLAY)\n"};
// Made before Qt starts, in the user's language, so that the fatal message allocates nothing.
std::string noDisplayLine;

// Qt reports a display it cannot open as a fatal message and then aborts; this ends first. Other
// messages wait, so that a failed start prints one line only.
void StartUpMessage(QtMsgType type, const QMessageLogContext &, const QString &message) {
  if (type == QtFatalMsg) {
    ssize_t written = write(STDERR_FILENO, noDisplayLine.data(), noDisplayLine.size());
    (void)written;  // nowhere left to report it
    _exit(1);
  }
  heldMessages.emplace_back(type, message);
}

bool IsMachineOption(const char *argument) { return std::strcmp(argument, "--machine") == 0; }

// --machine, the one argument: everyone's defaults.
bool AsksForMachine(int argc, char **argv) { return argc == 2 && IsMachineOption(argv[1]); }

const TDBilingualText kHelp = {
    "usage: tdsetup [--machine | -h | --help | --version]\n"
    "Opens the setup window, in which each user chooses, for each extension and\n"
    "each type of file in it, the program that tddisp starts. It needs a display\n"
    "(DISPLAY or WAYLAND_DISPLAY).\n"
    "With --machine, an administrator chooses everyone's defaults: the programs\n"
    "that tddisp starts for a user who has chosen none of their own.\n",
    "usage: tdsetup [--machine | -h | --help | --version]\n"
    "設定のウィンドウを開きます。ユーザーはそこで、拡張子ごと、その種類ごとに、\n"
    "tddisp が起動するプログラムを選びます。ディスプレイ (DISPLAY または\n"
    "WAYLAND_DISPLAY) が必要です。\n"
    "--machine では、管理者が全ユーザーの既定を選びます。自分のプログラムを\n"
    "選んでいないユーザーに tddisp が起動するプログラムです。\n"};
const TDBilingualText kUnexpected = {"unexpected argument: %s", "余分な引数です: %s"};

}  // namespace

int AnswerOption(int argc, char **argv) {
  if (argc < 2 || AsksForMachine(argc, argv)) return -1;
  const std::string first = argv[1];
  if (TDIsHelpOption(first)) return TDAnswerHelp(TDInUserLanguage(kHelp));
  if (first == "--version") return TDAnswerVersion();
  // The first argument that is not --machine is the one not understood.
  const std::string unknown = IsMachineOption(argv[1]) ? argv[2] : first;
  if (unknown.size() > 1 && unknown[0] == '-') return TDUnknownOption(unknown);
  return TDUsageError(TDInUserLanguage(kUnexpected, {unknown}));
}

ChoiceStore ChosenStore(int argc, char **argv) {
  return AsksForMachine(argc, argv) ? MACHINE_CHOICES : USER_CHOICES;
}

bool MayChange(ChoiceStore store) {
  // The user's own store passes without a check; only the machine store is tested for write
  // access.
  if (store == USER_CHOICES || MayWriteChoices(store)) return true;
  char szLine[512];
  LoadStringA(TDInstanceFromResources(&kSetupStrings), IDS_MACHINE_NOT_WRITABLE, szLine,
              sizeof szLine);
  std::cerr << szLine << '\n';
  return false;
}

std::unique_ptr<QApplication> OpenApplication(int &argc, char **argv) {
  noDisplayLine = TDInUserLanguage(kNoDisplay);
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
