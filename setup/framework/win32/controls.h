// SPDX-License-Identifier: MIT
// The control classes that dialogs bind with DDX_Control: the system's controls, by message.
#pragma once

#include "window.h"

class CStatic : public CWnd {};

class CButton : public CWnd {};

class CEdit : public CWnd {
 public:
  // The grey text that an empty box shows in its place; "" shows none.
  BOOL SetCueBanner(LPCSTR lpszText);
};

class CListBox : public CWnd {
 public:
  int AddString(LPCSTR lpszItem);
  void ResetContent();
  int GetCurSel() const;
  int SetCurSel(int nSelect);
};

class CComboBox : public CWnd {
 public:
  int AddString(LPCSTR lpszString);
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  void GetLBText(int nIndex, CString &rString) const;
};
