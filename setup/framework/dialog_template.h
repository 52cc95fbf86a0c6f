// SPDX-License-Identifier: MIT
// Dialog templates as data: the window and its controls, in dialog units, with Windows styles.
#pragma once

#include <span>

#include "win_message.h"

// The window classes of the controls.
enum class ControlClass { kButton, kEdit, kStatic, kListBox, kComboBox };

struct DialogControl {
  ControlClass controlClass;
  int id;
  const char *text;  // UTF-8; for an icon static, unused
  short x, y, cx, cy;
  DWORD style;
  UINT icon = 0;  // the icon resource of an icon static
};

struct DialogTemplate {
  UINT id;
  DWORD style;
  short x, y, cx, cy;
  const char *caption;   // UTF-8
  const char *fontName;  // UTF-8
  int pointSize;
  std::span<const DialogControl> controls;
};

// A dialog template in a further language: its caption and its controls' texts in template order,
// over the layout of the program's own template with that id, so the dialog units are written once.
struct DialogTexts {
  UINT id;
  LANGID language;
  const char *caption;                    // UTF-8
  std::span<const char *const> controls;  // UTF-8
};

// Window and control styles, which a Windows build takes from the system's headers.
#ifndef _WIN32
// Window styles.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L

// Dialog styles.
#define DS_3DLOOK 0x0004L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L

// Control styles; a type mask covers the bits that hold the kind of a static text or button.
#define SS_TYPEMASK 0x0000001FL
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_ICON 0x00000003L
#define BS_TYPEMASK 0x0000000FL
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define ES_LEFT 0x0000L
#define ES_AUTOHSCROLL 0x0080L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_SORT 0x0100L
#define LBS_NOTIFY 0x0001L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_DISABLENOSCROLL 0x1000L
#endif
