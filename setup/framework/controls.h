// SPDX-License-Identifier: MIT
// The control classes that dialogs bind with DDX_Control: over Qt its widgets, on Windows the
// system's controls, by message.
#pragma once

#include "window.h"

class CStatic : public CWnd {};

class CButton : public CWnd {};

class CEdit : public CWnd {
 public:
  // The grey text that an empty box shows in its place; "" shows none.
  BOOL SetCueBanner(LPCSTR lpszText);
};

// Selections made here send no LBN_SELCHANGE; only the user's do.
class CListBox : public CWnd {
 public:
  int AddString(LPCSTR lpszItem);
  void ResetContent();
  int GetCurSel() const;
  int SetCurSel(int nSelect);
};

// Selections made here send no CBN_SELCHANGE; only the user's do.
class CComboBox : public CWnd {
 public:
  // A sorted box inserts without regard to letter case, as Windows sorts.
  int AddString(LPCSTR lpszString);
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  void GetLBText(int nIndex, CString &rString) const;
};
