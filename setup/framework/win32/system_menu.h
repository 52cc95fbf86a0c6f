// SPDX-License-Identifier: MIT
// CMenu: a menu handle, as the dialog's system menu is given.
#pragma once

#include "../ui_types.h"

class CMenu {
 public:
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);

  HMENU m_hMenu = nullptr;
};
