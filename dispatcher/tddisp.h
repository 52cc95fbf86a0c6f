// SPDX-License-Identifier: MIT
// TDDISP: opens a file with the program chosen for the kind of file that its first bytes show.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "open_plan.h"
#include "store_layout.h"
#include "win32.h"

// Buffer sizes in bytes, the terminating NUL included.
#define TDDISP_EXTENSION_SIZE 256                 // the extension, upper case, without the dot
#define TDDISP_LIBRARY_NAME_SIZE 384              // the library file name
#define TDDISP_VALUE_NAME_SIZE 16                 // TANDREL_APP_VALUE_FORMAT
#define TDDISP_COMMAND_SIZE TANDREL_COMMAND_SIZE  // the stored application command
#define TDDISP_MESSAGE_SIZE 512                   // a message or hint text

// String table.
#define IDS_REGISTRY_OPEN_FAILED 128
#define IDS_EXECUTABLE_NOT_FOUND 129
#define IDS_REGISTRY_READ_FAILED 130
#define IDS_UNKNOWN_FILE_TYPE 131
#define IDS_CANNOT_START 132  // the chosen program exists, but the system cannot start it
// Hints: below a message, what the user can do.
#define IDS_HINT_SET_UP_MACHINE 140    // 128 in the main function: no library key
#define IDS_HINT_NO_LIBRARY 141        // 130 in the main function: no row for the extension
#define IDS_HINT_CHOOSE_PROGRAM 142    // 128 and 130 of the launch; %s extension, type, description
#define IDS_HINT_CHOOSE_AGAIN 143      // 129: the chosen program is not an executable
#define IDS_HINT_NAME_HOLDS_QUOTE 144  // a refused name: it holds a double quote
#define IDS_HINT_NAME_SPLITS 145       // a refused name: it would not split back into itself
#define IDS_HINT_ONE_FILE 146          // refused: more than one file
#define IDS_HINT_NO_FILE 147           // refused: no file
#define IDS_HINT_UNREADABLE 148        // 131: the file cannot be read; %s the system's reason
#define IDS_HINT_LIBRARY_UNUSABLE 149  // 131: the library cannot serve; %s its row
#define IDS_HINT_NOT_A_KIND 150        // 131: the content is none of the library's kinds
#define IDS_HINT_SETTINGS_NEWER 151    // 128 and 130: a hive made by a newer version of Tandrel
#define IDS_HINT_STORE_UNREADABLE 152  // 128 and 130: a hive damaged or unreadable, or a bad HOME
#define IDS_HINT_CANNOT_START 153      // 132: %s the program, %s the system's reason
#define IDS_HINT_NOT_YOUR_SETTINGS 154  // 128 as root: %s the user hive's owner

// The path buffer: the command line without its double quotes. It is sized to the command line,
// since a Linux path runs to 4096 bytes; it lives for the whole run and is filled once.
extern std::vector<char> pathBuffer;

// The command line with "./" before a file name that begins with "-" (inside its double quotes),
// so that neither the library nor the started program reads the file as an option.
std::string DashNameAsPath(LPCSTR lpszCmdLine);

// Fills the path buffer from the command line, dropping every double quote that is not the second
// byte of a double-byte character.
void TakePathFromCommandLine(LPCSTR lpszCmdLine);

// Writes the extension of the text, upper case and without the dot, into a 256-byte buffer.
void GetUpperExtension(LPCSTR lpszText, LPSTR lpszExtension);

// What the library's TDDllGetAppType says of the path; 0 when the library is missing or lacks it.
int QueryAppType(HMODULE hModule, LPCSTR lpszPath);

// TRUE when the library is loaded and exports TDDllGetAppType.
BOOL LibraryServes(HMODULE hModule);

// What the library's TDDllGetAppInfo says of the type; empty when the library lacks it.
std::string QueryAppDescription(HMODULE hModule, int nAppType);

// TRUE when the path buffer is not empty, the command line splits, as the started program's
// arguments are split, into exactly one argument equal to it, and is that path as an association
// hands it (in double quotes only when it holds a blank or tab).
BOOL IsPathOneArgument(LPCSTR lpszCmdLine);

// The stored command, one blank and the file as the platform hands it on: the command line as it
// came for a 32-bit program on the NT platform, else the short form of the path. On the NT
// platform the application is the stored command, the file checked; on the Windows 95 platform,
// which checks nothing, it is empty. FALSE when on the NT platform the stored command is not an
// executable.
BOOL AssembleCommand(LPCSTR lpszStoredCommand, LPCSTR lpszCmdLine, std::string &application,
                     std::string &command);

// The value "App%d" for the type, and the extension of the command line (a 256-byte buffer).
void FormAppValueName(int nAppType, LPCSTR lpszCmdLine, LPSTR lpszValueName, LPSTR lpszExtension);

// The launch's part of the plan: the stored command for the type, the user's own or else
// everyone's default, and the command that runs; or the stop (128: no extension key, 130: no value
// that fits, 129: the stored command is no executable, 132: the system cannot start it). Run as
// root, it takes nothing from a user hive of another user's (128).
void PlanLaunch(int nAppType, LPCSTR lpszCmdLine, BOOL bReadHidden, OpenOutcome &outcome);

// Shows the outcome's stop, or starts its command; TRUE when the process was created. A start that
// fails all the same shows 132, with the reason as it stands then.
BOOL LaunchApplication(HINSTANCE hInstance, const OpenOutcome &outcome);

// Shows the outcome's message with TDDISP's caption and the error icon, naming its file, with its
// hint below.
void ShowOutcome(HINSTANCE hInstance, const OpenOutcome &outcome);

// Sets the outcome's stop; the outcome.
OpenOutcome &StopOutcome(OpenOutcome &outcome, UINT uMessage, UINT uHint,
                         std::vector<std::string> details = {});

// The stop for a program that the system cannot start (132), when it cannot; FALSE otherwise.
BOOL StopIfCannotStart(LPCSTR lpszProgram, OpenOutcome &outcome);

// The message for a failed read of the store (128: the key cannot be opened, 130: the value cannot
// be read); 0 for a read that succeeded.
UINT StoreMessage(const StoredRead &read);

// Why the file cannot reach the program as one argument, from the arguments TDDISP was given (the
// count and the first): no file (none, or an empty name), more than one, a name with a double
// quote, or one that would not split back into itself.
UINT RefusalHint(int nArguments, LPCSTR lpszFirst);

// The hint for a failed read of the store: that Tandrel must be updated when the read found a hive
// made by a newer version; that the settings cannot be read when a hive is damaged or unreadable,
// or HOME is unusable; else uHint.
UINT StoreHint(LONG lResult, UINT uHint);

// Why a file got type 0: it cannot be read (detail: the system's reason), the library cannot
// serve (detail: its row), or its content is none of the library's kinds.
UINT UnknownTypeHint(BOOL bLibraryServes, LPCSTR lpszLibrary, std::vector<std::string> &details);
