// SPDX-License-Identifier: MIT
// CMenu: the system menu of a dialog; over Qt with the standard commands its style gives it, on
// Windows the window's own, by its handle.
#pragma once

#include "ui_types.h"
#include "win_message.h"

#ifndef _WIN32
#include <QMenu>

// The texts of the standard commands, by command id, in the system's own language and in English.
extern const TDResources kSystemTexts;
#endif

class CMenu {
 public:
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
  // MF_GRAYED or MF_ENABLED; the previous state, or (UINT)-1 when there is no such command.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);

#ifdef _WIN32
  HMENU m_hMenu = nullptr;
#else
  // Restore, Move, Size, Minimize, Maximize and Close for a window that can be minimised or
  // maximised; Move and Close for any other.
  explicit CMenu(DWORD windowStyle);

  // Opens the menu at a screen position; the chosen command, 0 for none.
  UINT Track(QPoint position, bool minimized);

 private:
  QAction *Find(UINT command) const;

  QMenu m_menu;
#endif
};
