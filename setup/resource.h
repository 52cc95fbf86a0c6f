// SPDX-License-Identifier: MIT
// Resource and control ids of TDSETUP.
#pragma once

#include "library_table.h"

#define IDM_ABOUTBOX 0x0010
#define IDD_ABOUTBOX 100
#define IDD_TDSETUP_DIALOG 102
#define IDR_MAINFRAME 128

#define IDS_ABOUTBOX 128
#define IDS_BROWSE_FILTER 160
#define IDS_BROWSE_TITLE 161
// The type list's name for screen readers, as it has no label.
#define IDS_TYPE_LIST_NAME 170
#define IDS_SAVE_FAILED 196
#define IDS_REGISTRY_OPEN_FAILED 197
#define IDS_DLL_NAME_FAILED 198
#define IDS_DLL_FAULTY 199
#define IDS_KEY_CREATE_FAILED 200
#define IDS_NOT_EXECUTABLE 201
// In place of 197 and 198: the store was made by a newer version of Tandrel.
#define IDS_SETTINGS_NEWER 202
// Beside 201, why the typed text is not an executable file.
#define IDS_WHY_NO_FILE 203
#define IDS_WHY_NOT_PROGRAM 204
#define IDS_WHY_NO_ACCESS 205
#define IDS_WHY_ARGUMENTS 206
// tdsetup --machine: the dialog's title, and the line for someone who may not write the store.
#define IDS_MACHINE_TITLE 230
#define IDS_MACHINE_NOT_WRITABLE 231
// The grey text of the path box, shown and told to screen readers: whose choice it is.
#define IDS_EVERYONES_DEFAULT 232
// The default rows of the library key, from the table of the built-in libraries: name 256 + 2i,
// library 257 + 2i.
#define IDS_DEFAULT_EXTENSION 256
#define IDS_DEFAULT_LIBRARY 257
#define DEFAULT_ROW_COUNT TANDREL_DEFAULT_ROW_COUNT

#define IDC_EXTENSION 1000
#define IDC_BROWSE 1002
#define IDC_APP_TYPE 1003
#define IDC_APP_PATH 1004
#define IDC_SET 1005
#define IDC_VERSION 1006
