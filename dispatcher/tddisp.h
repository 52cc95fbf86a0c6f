// SPDX-License-Identifier: MIT
// TDDISP: opens a file with the program chosen for the kind of file that its first bytes show.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "store_layout.h"
#include "win32.h"

// Buffer sizes in bytes, the terminating NUL included.
#define TDDISP_EXTENSION_SIZE 256     // the extension, upper case, without the dot
#define TDDISP_LIBRARY_NAME_SIZE 384  // the library file name; also a message text
#define TDDISP_VALUE_NAME_SIZE 16     // TANDREL_APP_VALUE_FORMAT
#define TDDISP_COMMAND_SIZE 1024      // the stored application command
#define TDDISP_MESSAGE_SIZE 512       // a message text shown by LaunchApplication
#define TDDISP_KEY_PATH_SIZE (sizeof TANDREL_EXTENSION_KEY_PREFIX - 1 + TDDISP_EXTENSION_SIZE)
static_assert(sizeof TANDREL_MACHINE_KEY_PREFIX == sizeof TANDREL_EXTENSION_KEY_PREFIX,
              "the machine's extension key path fits the buffer of the user's");

// String table.
#define IDS_REGISTRY_OPEN_FAILED 128
#define IDS_EXECUTABLE_NOT_FOUND 129
#define IDS_REGISTRY_READ_FAILED 130
#define IDS_UNKNOWN_FILE_TYPE 131
// Hints: below a message, what the user can do.
#define IDS_HINT_SET_UP_MACHINE 140    // 128 in the main function: no library key
#define IDS_HINT_NO_LIBRARY 141        // 130 in the main function: no row for the extension
#define IDS_HINT_CHOOSE_PROGRAM 142    // 128 and 130 of the launch: no program chosen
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

#define TDDISP_CAPTION "Rozovud Orerarudur"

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

// Reads the library key's row for the extension into a 384-byte buffer; 0, or the message that
// ends the run (128: no library key, 130: no row that fits).
UINT ReadLibraryName(LPCSTR lpszExtension, LPSTR lpszLibrary);

// What the library's TDDllGetAppType says of the path; 0 when the library is missing or lacks it.
int QueryAppType(HMODULE hModule, LPCSTR lpszPath);

// TRUE when the library is loaded and exports TDDllGetAppType.
BOOL LibraryServes(HMODULE hModule);

// TRUE when the path buffer is not empty, the command line splits, as the started program's
// arguments are split, into exactly one argument equal to it, and is that path as an association
// hands it (in double quotes only when it holds a blank or tab).
BOOL IsPathOneArgument(LPCSTR lpszCmdLine);

// The stored command, one blank and the file as the platform hands it on: the command line as it
// came for a 32-bit program on the NT platform, else the short form of the path. FALSE when on the
// NT platform the stored command is not an executable.
BOOL AssembleCommand(LPCSTR lpszStoredCommand, LPCSTR lpszCmdLine, std::string &command);

// The value "App%d" for the type, and the extension of the command line (a 256-byte buffer).
void FormAppValueName(int nAppType, LPCSTR lpszCmdLine, LPSTR lpszValueName, LPSTR lpszExtension);

// The path of the extension's key under the root: the user's own choices under HKEY_CURRENT_USER,
// everyone's defaults under HKEY_LOCAL_MACHINE.
void FormExtensionKeyPath(HKEY hRoot, LPCSTR lpszExtension, LPSTR lpszKeyPath);

// Reads the stored command into a 1024-byte buffer: the user's own value, or, only when the user's
// key or value does not exist, the machine's. 0, or the message for the user's value that ends the
// launch (128: no extension key, 130: no value that fits); *phRoot, unless NULL, is where the
// command came from.
UINT ReadAppCommand(LPCSTR lpszExtension, LPCSTR lpszValueName, LPSTR lpszCommand, HKEY *phRoot);

// Starts the program stored for the type with the file; TRUE when the process was created.
BOOL LaunchApplication(HINSTANCE hInstance, int nAppType, LPCSTR lpszCmdLine);

// Loads message id into the buffer and shows it with TDDISP's caption and the error icon, naming
// the file, with hint id below it (its %s replaced by the detail).
void ShowFileMessage(HINSTANCE hInstance, UINT uID, LPSTR lpszBuffer, int cchBuffer,
                     LPCSTR lpszFile, UINT uHint, LPCSTR lpszDetail);

// A message of the launch about the file in the path buffer: for 129, choose the program again in
// Tandrel Setup; for the others, choose one there.
void ShowMessage(HINSTANCE hInstance, UINT uID, LPSTR lpszBuffer, int cchBuffer);

// Why the file cannot reach the program as one argument, from the arguments TDDISP was given (the
// count and the first): no file, more than one, a name with a double quote, or one that would not
// split back into itself.
UINT RefusalHint(int nArguments, LPCSTR lpszFirst);

// The hint for a failed read of the store: that Tandrel must be updated when the last read found
// a hive made by a newer version, else uHint.
UINT StoreHint(UINT uHint);

// Why a file got type 0: it cannot be read (detail: the system's reason), the library cannot
// serve (detail: its row), or its content is none of the library's kinds.
UINT UnknownTypeHint(BOOL bLibraryServes, LPCSTR lpszLibrary, std::string &detail);

// Reads a string value into the buffer; ERROR_SUCCESS, the read's error (ERROR_FILE_NOT_FOUND when
// it is missing), or ERROR_MORE_DATA when it is not terminated within the buffer.
LONG ReadStringValue(HKEY hKey, LPCSTR lpszName, LPSTR lpszBuffer, DWORD cbBuffer);

// Opens the key under the root, reads the string value into the buffer and closes the key; 0, or
// the message for what failed (128: the key cannot be opened, 130: the value cannot be read).
// *pbMissing, unless NULL, tells whether the failure was a key or value that does not exist; the
// read's result is left as the last error.
UINT ReadStoredString(HKEY hRoot, LPCSTR lpszKeyPath, LPCSTR lpszName, LPSTR lpszBuffer,
                      DWORD cbBuffer, BOOL *pbMissing = NULL);
