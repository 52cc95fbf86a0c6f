// SPDX-License-Identifier: MIT
// What TDDISP does with the file of a command line, decided before anything starts: the message
// it stops with, or the command it runs, and where each value came from. tddisp acts on it;
// tdwhich prints it.
#pragma once

#include <string>
#include <vector>

#include "choice_lookup.h"
#include "win32.h"

#define TDDISP_CAPTION "Rozovud Orerarudur"

struct OpenOutcome {
  // The stop: the message shown, 0 when the command runs; the hint below it and the details that
  // stand for its "%s", in turn.
  UINT uMessage;
  UINT uHint;
  std::vector<std::string> details;
  // The file that the message names: the name as given when it is refused (all of them when they
  // are several), else the path.
  std::string file;

  // The steps, each filled as far as the run gets.
  BOOL bRefused;            // the name cannot reach the program as one argument
  std::string extension;    // upper case, without the dot
  StoredRead libraryRow;    // the library key's row for the extension
  std::string library;      // its text
  int nAppType;             // the library's answer; 0 when it gave none
  std::string description;  // the library's description of the type
  std::string valueName;    // "App%d" of the type
  ChoiceLookup program;     // where the stored command came from, and what it hides
  std::string hidden;       // the hidden default, when asked for
  std::string storedCommand;
  // What runs: the program started, the stored command that the NT check took (empty on the
  // Windows 95 platform, where the system's search of the command line finds it), and the command
  // line, the stored command, a blank and the file.
  std::string application;
  std::string command;

  // The application name that CreateProcessA gets: NULL when there is none.
  LPCSTR ApplicationName() const { return application.empty() ? NULL : application.c_str(); }
};

// Plans the open of the command line's file, given the arguments TDDISP was started with (argv
// NULL when unknown); loads the library for the type and frees it, reads the store, starts
// nothing. With bReadHidden, also the default that a user's own program hides.
OpenOutcome PlanOpen(LPCSTR lpszCmdLine, int argc, char **argv, BOOL bReadHidden = FALSE);

// The stop for a planned command that does not start after all (132): what stands in the way now,
// or, when nothing can be told, that the program must be chosen again.
OpenOutcome StartFailure(const OpenOutcome &outcome);

// The outcome's message, and the hint below it with its detail, in the user's language.
std::string OutcomeMessage(HINSTANCE hInstance, const OpenOutcome &outcome);
std::string OutcomeHint(HINSTANCE hInstance, const OpenOutcome &outcome);
