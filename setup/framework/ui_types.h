// SPDX-License-Identifier: MIT
// The Windows user-interface types and constants that the dialogs use, over Qt; a Windows build
// takes all but CRect and CPoint from the system's headers.
#pragma once

#include "win_types.h"

#ifndef _WIN32
class QIcon;
class QPainter;

// An icon is one of the application's loaded icons; it lives as long as the application.
typedef const QIcon *HICON;
// A device context is the painter of the paint in progress.
typedef QPainter *HDC;

typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;

struct RECT {
  LONG left, top, right, bottom;
};
typedef RECT *LPRECT;

struct POINT {
  LONG x, y;
};

#endif

struct CRect : RECT {
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  operator LPRECT() { return this; }
};

struct CPoint : POINT {
  CPoint(LONG px, LONG py) : POINT{px, py} {}
};

#ifndef _WIN32
#define MAKEWPARAM(low, high) ((WPARAM)(DWORD)(((WORD)(low)) | (((DWORD)(WORD)(high)) << 16)))
#define MAKELPARAM(low, high) ((LPARAM)(DWORD)(((WORD)(low)) | (((DWORD)(WORD)(high)) << 16)))
#define LOWORD(value) ((WORD)(((uintptr_t)(value)) & 0xFFFF))
#define HIWORD(value) ((WORD)((((uintptr_t)(value)) >> 16) & 0xFFFF))

// Messages
#define WM_PAINT 0x000F
#define WM_ICONERASEBKGND 0x0027
#define WM_QUERYDRAGICON 0x0037
#define WM_SETICON 0x0080
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112

// Notification codes of WM_COMMAND
#define BN_CLICKED 0
#define CBN_SELCHANGE 1
#define LBN_SELCHANGE 1
#define EN_CHANGE 0x0300

// System commands
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120

// Menus
#define MF_STRING 0x0000
#define MF_ENABLED 0x0000
#define MF_BYCOMMAND 0x0000
#define MF_GRAYED 0x0001
#define MF_SEPARATOR 0x0800

#define ICON_SMALL 0
#define ICON_BIG 1

#define SM_CXICON 11
#define SM_CYICON 12

#define CB_ERR (-1)
#define LB_ERR (-1)

// The open-file dialog's settings that a program sets, beside what CFileDialog is built with.
typedef struct tagOFNA {
  DWORD Flags;
  LPCSTR lpstrTitle;
  // The folder to start in; the user's home when it is not an absolute path of a folder.
  LPCSTR lpstrInitialDir;
} OPENFILENAMEA;

// Open-file dialog flags
#define OFN_HIDEREADONLY 0x00000004
#define OFN_FILEMUSTEXIST 0x00001000
#endif
