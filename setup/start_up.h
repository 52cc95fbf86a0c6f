// SPDX-License-Identifier: MIT
// What TDSETUP does before its window: the command line's options, and the display.
#pragma once

#include <QApplication>
#include <memory>

#include "registry_access.h"

// Answers --help or --version on standard output, or any argument but --machine with a usage
// error: the status to exit with, or -1 when the window opens.
int AnswerOption(int argc, char **argv);

// Everyone's defaults with --machine, else the user's own choices.
ChoiceStore ChosenStore(int argc, char **argv);

// Whether this user may change the store's choices; when not, one line on standard error.
bool MayChange(ChoiceStore store);

// The application on the display; where Qt cannot open one, one line on standard error and exit 1
// instead of Qt's abort.
std::unique_ptr<QApplication> OpenApplication(int &argc, char **argv);
