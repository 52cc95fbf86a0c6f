// Dialog templates as data: the window and its controls, in dialog units, with Windows styles.
#pragma once

#include <span>

#include "win_message.h"

// The window classes of the controls.
enum class ControlClass { Button, Edit, Static, ListBox, ComboBox };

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

// The style bits that the builder reads.
#define WS_DISABLED 0x08000000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_SYSMENU 0x00080000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L

#define SS_TYPEMASK 0x0000001FL
#define SS_CENTER 0x00000001L
#define SS_ICON 0x00000003L
#define BS_DEFPUSHBUTTON 0x00000001L
#define CBS_SORT 0x0100L
#define LBS_NOTIFY 0x0001L
#define LBS_DISABLENOSCROLL 0x1000L
