// SPDX-License-Identifier: MIT
// tdwhich's own texts, in the user's language: its usage and the labels of its report. Why tddisp
// stops is tddisp's own hint.
#pragma once

#include <string>

#include "win32.h"

#define IDS_WHICH_HELP 1
#define IDS_WHICH_UNKNOWN_OPTION 2
#define IDS_WHICH_NO_FILE 3
#define IDS_WHICH_PATH 10
#define IDS_WHICH_EXTENSION 11
#define IDS_WHICH_LIBRARY_ROW 12
#define IDS_WHICH_LIBRARY_FILE 13
#define IDS_WHICH_TYPE 14
#define IDS_WHICH_PROGRAM_FROM 15
#define IDS_WHICH_MACHINE_DEFAULT 16
#define IDS_WHICH_HIDES 17
#define IDS_WHICH_WOULD_START 18
#define IDS_WHICH_ARGUMENT 19
#define IDS_WHICH_STOPS 20
#define IDS_WHICH_WHY 22
#define IDS_WHICH_RELATIVE 23
#define IDS_WHICH_YOUR_CHOICE 24
#define IDS_WHICH_NONE 30
#define IDS_WHICH_UNREADABLE_VALUE 31
#define IDS_WHICH_NONE_FOUND 32
#define IDS_WHICH_NO_DESCRIPTION 33

// tdwhich's string tables.
extern const TDResources TDWhichResources;

// The text of id in the user's language; "%s" in it is replaced by the arguments in turn.
std::string WhichText(UINT id, std::initializer_list<std::string> args = {});
