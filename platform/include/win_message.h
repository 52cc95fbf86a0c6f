// SPDX-License-Identifier: MIT
// String resources, message boxes and the WinMain entry.
#pragma once

#include "win_types.h"

#ifndef _WIN32
#define MB_OK 0x00000000
#define MB_ICONERROR 0x00000010
#define MB_ICONHAND MB_ICONERROR
#define MB_ICONQUESTION 0x00000020
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION 0x00000040
#define IDOK 1
#define IDCANCEL 2

// Languages as Windows numbers them: the primary language in the low 10 bits.
typedef WORD LANGID;
#define MAKELANGID(primary, sub) ((LANGID)(((WORD)(sub) << 10) | (WORD)(primary)))
#define PRIMARYLANGID(language) ((WORD)(language)&0x3FF)
#define LANG_ENGLISH 0x09
#define LANG_JAPANESE 0x11
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01
#endif

// A program's string tables as its sources hold them; on Windows the build writes them into the
// program's string table resource.
typedef struct TDStringResource {
  UINT id;
  const char *text;
} TDStringResource;

// One language's string table: the texts in UTF-8, exactly as given.
typedef struct TDStringTable {
  LANGID language;
  const TDStringResource *strings;
  size_t count;
} TDStringTable;

// A program's string tables, the first in the program's own language.
typedef struct TDResources {
  const TDStringTable *tables;
  size_t count;
} TDResources;

#ifdef __cplusplus
extern "C" {
#endif

// Defined by a program with string tables.
extern const TDResources TDProgramResources;

// The instance handle of a program: its resource table; on Windows the program's own module,
// which carries every table it uses, written by the build from the same sources.
HINSTANCE TDInstanceFromResources(const TDResources *resources);

#ifndef _WIN32

// The user's interface language in gettext's order: the first entry of the colon list LANGUAGE
// whose language has a table (ja, en; C stops the list), unless the locale is C or POSIX; else the
// locale of messages (LC_ALL, else LC_MESSAGES, else LANG; the first set and not empty). Japanese
// (0x0411) for ja and for C and POSIX, English (0x0409) for every other language.
LANGID WINAPI GetUserDefaultUILanguage(void);

// Copies string id, from the table in the user's interface language or else from the first table,
// in the system code page, cut to size - 1 bytes without splitting a character and NUL-terminated;
// the length copied, or 0 (and "") when there is no such string; a size of 0 or less writes
// nothing.
int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize);
#endif

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
extern "C" {
#endif

#ifndef _WIN32
// The sink when one is set; with a display (DISPLAY or WAYLAND_DISPLAY) a real box through the
// tdmsgbox module, loaded only then; otherwise, or when that box cannot be shown, one line on
// standard error in one write: the caption, ": ", the text with its line breaks as blanks. IDOK.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
#endif

// MessageBoxA about a file: informative text "file\nhint", or stderr "caption: file: text\nhint\n";
// on Windows the box's second paragraph is "file\nhint". Without a file and a hint (NULL or ""),
// the box is its text alone.
int WINAPI TDMessageBoxForFile(HWND owner, LPCSTR text, LPCSTR caption, UINT type, LPCSTR file,
                               LPCSTR hint);

#ifndef _WIN32
// One image of an icon: the bytes of a PNG file.
typedef struct TDIconImage {
  const unsigned char *png;
  size_t size;
} TDIconImage;

// An icon group: one picture at several sizes.
typedef struct TDIconGroup {
  const TDIconImage *images;
  size_t count;
} TDIconGroup;

// The window icon of the boxes without an owner (the program's icon); NULL: the desktop's.
void TDSetMessageBoxIcon(const TDIconGroup *icon);
#endif

// Where message boxes go instead (tests); NULL restores the real ones.
typedef void (*TDMessageSink)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void TDSetMessageSink(TDMessageSink sink);

#ifndef _WIN32
// Defined by the program; the layer's main calls it with the rebuilt command line.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

// Defined by a program that links the WinMain entry: its icon, which the entry gives to the
// message boxes.
extern const TDIconGroup TDProgramIcon;
#endif

#ifdef __cplusplus
}

// A sink that also gets the box's informative text ("" for none): the file and the hint, one per
// line. It replaces a sink set with TDSetMessageSink, and that one it; NULL restores the real
// boxes.
typedef void (*TDInformativeMessageSink)(HWND owner, LPCSTR text, LPCSTR informative,
                                         LPCSTR caption, UINT type);
void TDSetInformativeMessageSink(TDInformativeMessageSink sink);
#endif
