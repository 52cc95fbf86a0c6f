// SPDX-License-Identifier: MIT
// tdwhich's own texts, in the user's language: the labels of its report and why tddisp stops.
#pragma once

#include <string>

#include "win32.h"

#define IDS_WHICH_HELP 1
#define IDS_WHICH_UNKNOWN_OPTION 2
#define IDS_WHICH_NO_FILE 3
#define IDS_WHICH_NOT_WRITTEN 4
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
#define IDS_WHICH_STOPS_SILENTLY 21
#define IDS_WHICH_WHY 22
#define IDS_WHICH_RELATIVE 23
#define IDS_WHICH_YOUR_CHOICE 24
#define IDS_WHICH_NONE 30
#define IDS_WHICH_UNREADABLE_VALUE 31
#define IDS_WHICH_NONE_FOUND 32
#define IDS_WHICH_NO_DESCRIPTION 33
#define IDS_WHY_EMPTY_NAME 40
#define IDS_WHY_QUOTE 41
#define IDS_WHY_SPLIT 42
#define IDS_WHY_FILE_MISSING 43
#define IDS_WHY_FILE_UNREADABLE 44
#define IDS_WHY_NOT_REGULAR 45
#define IDS_WHY_CONTENT 46
#define IDS_WHY_NO_LIBRARY 47
#define IDS_WHY_NO_GET_APP_TYPE 48
#define IDS_WHY_NO_LIBRARY_KEY 49
#define IDS_WHY_NO_ROW 50
#define IDS_WHY_ROW_UNREADABLE 51
#define IDS_WHY_NO_CHOICE 52
#define IDS_WHY_CHOICE_UNREADABLE 53
#define IDS_WHY_NOT_EXECUTABLE 54
#define IDS_WHY_SETTINGS_NEWER 55

// The text of id in the user's language; "%s" in it is replaced by the arguments in turn.
std::string WhichText(UINT id, std::initializer_list<std::string> args = {});
