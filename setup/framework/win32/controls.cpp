// SPDX-License-Identifier: MIT
#include "../controls.h"

#include <commctrl.h>

#include <string>

// Turns each call into a message to the control's window, so the control must be bound to its
// handle first. List and combo texts go in the system code page; only the cue banner is converted
// to UTF-16. Indexes count from 0, and the control's answer comes back as it is, -1 for no
// selection.
BOOL CEdit::SetCueBanner(LPCSTR lpszText) {
  // The cue banner is a Unicode text of the common controls' edit box.
  int length = MultiByteToWideChar(CP_ACP, 0, lpszText, -1, nullptr, 0);
  // The length includes the NUL; a failed conversion gives 0 and leaves an empty text.
  std::wstring wide(length > 0 ? length : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, lpszText, -1, wide.data(), length);
  return static_cast<BOOL>(
      ::SendMessageW(m_hWnd, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(wide.c_str())));
}

int CListBox::AddString(LPCSTR lpszItem) {
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }

int CListBox::GetCurSel() const {
  return static_cast<int>(::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0));
}

int CListBox::SetCurSel(int nSelect) {
  return static_cast<int>(SendMessage(LB_SETCURSEL, nSelect));
}

int CComboBox::AddString(LPCSTR lpszString) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::GetCurSel() const {
  return static_cast<int>(::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0));
}

int CComboBox::SetCurSel(int nSelect) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, nSelect));
}

void CComboBox::GetLBText(int nIndex, CString &rString) const {
  LRESULT nLength = ::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, nIndex, 0);
  // An index without an item clears the string.
  if (nLength == CB_ERR) {
    rString = "";
    return;
  }
  ::SendMessageA(m_hWnd, CB_GETLBTEXT, nIndex,
                 reinterpret_cast<LPARAM>(rString.GetBuffer(static_cast<int>(nLength))));
  rString.ReleaseBuffer();
}
