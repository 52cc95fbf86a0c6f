// SPDX-License-Identifier: MIT
// CWnd: a window or control of a dialog, over its Qt widget.
#pragma once

// A Windows build stands on the system's dialog manager instead.
#ifdef _WIN32
#include "win32/window.h"
#else

#include <span>

#include "cstring.h"
#include "message_map.h"
#include "ui_types.h"

class QWidget;

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd &) = delete;
  CWnd &operator=(const CWnd &) = delete;
  virtual ~CWnd() = default;

  // The window handle is the widget; NULL while there is no window.
  HWND GetSafeHwnd() const { return reinterpret_cast<HWND>(m_pWidget); }

  // The text of an edit box, static text or button. An edit box reports EN_CHANGE to its dialog
  // before this returns, as for typing.
  void SetWindowText(LPCSTR lpszString);
  void GetWindowText(CString &rString) const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsIconic() const;
  void GetClientRect(LPRECT lpRect) const;
  // Centres the window over its owner, or over the screen when it has none.
  void CenterWindow();
  void SetIcon(HICON hIcon, BOOL bBigIcon);
  // The name by which a screen reader knows a control that has no label.
  void SetAccessibleName(LPCSTR lpszName);
  // What a screen reader says of the window after its name and value; "" says nothing more.
  void SetAccessibleDescription(LPCSTR lpszDescription);

  // Runs the handler of the message map, else the default processing.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  QWidget *m_pWidget = nullptr;

 protected:
  virtual std::span<const AFX_MSGMAP_ENTRY> GetMessageMap() const { return {}; }
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default processing of the message being handled.
  LRESULT Default();

  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();

 private:
  const AFX_MSGMAP_ENTRY *FindHandler(UINT message, WPARAM wParam) const;

  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  Message m_current{};
};

#endif  // _WIN32
