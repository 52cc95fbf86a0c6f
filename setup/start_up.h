// What TDSETUP does before its window: the command line's options, and the display.
#pragma once

#include <QApplication>
#include <memory>

// Answers --help or --version on standard output, or any other argument with a usage error: the
// status to exit with, or -1 when there is no argument and the window opens.
int AnswerOption(int argc, char **argv);

// The application on the display; where Qt cannot open one, one line on standard error and exit 1
// instead of Qt's abort.
std::unique_ptr<QApplication> OpenApplication(int &argc, char **argv);
