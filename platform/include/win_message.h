// String resources, message boxes and the WinMain entry.
#pragma once

#include "win_types.h"

#define MB_OK 0x00000000
#define MB_ICONERROR 0x00000010
#define MB_ICONHAND MB_ICONERROR
#define MB_ICONQUESTION 0x00000020
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION 0x00000040
#define IDOK 1
#define IDCANCEL 2

// A program's string table: the texts in UTF-8, exactly as given.
typedef struct TDStringResource {
  UINT id;
  const char *text;
} TDStringResource;

typedef struct TDResources {
  const TDStringResource *strings;
  size_t count;
} TDResources;

#ifdef __cplusplus
extern "C" {
#endif

// The instance handle of a program: its resource table.
HINSTANCE TDInstanceFromResources(const TDResources *resources);

// Copies string id of the instance's table, in the system code page, cut to size - 1 bytes without
// splitting a character and NUL-terminated; the length copied, or 0 (and "") when there is no
// such string; a size of 0 or less writes nothing.
int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize);

// The sink when one is set; with a display (DISPLAY or WAYLAND_DISPLAY) a real box through the
// tdmsgbox module, loaded only then; otherwise, or when that box cannot be shown, one line on
// standard error in one write: the caption, ": ", the text with its line breaks as blanks. IDOK.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Where message boxes go instead (tests); NULL restores the real ones.
typedef void (*TDMessageSink)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void TDSetMessageSink(TDMessageSink sink);

// Defined by the program; the layer's main calls it with the rebuilt command line.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

// Defined by a program that links the WinMain entry: its resource table.
extern const TDResources tdProgramResources;

#ifdef __cplusplus
}

#include <string>

// The command line as a Windows shell association hands it: each argument that is empty or holds a
// blank or tab in double quotes, the arguments joined by one blank. An argument that begins with
// "-" is a relative path here and gets "./" in front, so that no program reads it as an option.
std::string TDBuildCommandLine(int argc, char **argv);
#endif
