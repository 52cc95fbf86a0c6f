// SPDX-License-Identifier: MIT
// CWnd: a window or control of a dialog, over its Qt widget or, on Windows, its window handle.
#pragma once

#include <span>

#include "cstring.h"
#include "message_map.h"
#include "ui_types.h"

#ifndef _WIN32
class QWidget;
#endif

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd &) = delete;
  CWnd &operator=(const CWnd &) = delete;
  virtual ~CWnd() = default;

  // NULL while there is no window; over Qt the handle is the widget.
  HWND GetSafeHwnd() const;
  // Forgets the window, which is gone.
  void Detach();

  // The text of an edit box, static text or button, or a window's caption. An edit box reports
  // EN_CHANGE to its dialog before this returns, as for typing.
  void SetWindowText(LPCSTR lpszString);
  void GetWindowText(CString &rString) const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsIconic() const;
  void GetClientRect(LPRECT lpRect) const;
  // Centres the window over its owner, or over the screen's work area when it has none.
  void CenterWindow();
  void SetIcon(HICON hIcon, BOOL bBigIcon);
  // The name by which a screen reader knows a control that has no label.
  void SetAccessibleName(LPCSTR lpszName);
  // What a screen reader says of the window after its name and value; "" says nothing more.
  void SetAccessibleDescription(LPCSTR lpszDescription);

  // Over Qt, runs the message through WindowProc; on Windows the system sends it to the window.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

 protected:
  virtual std::span<const AFX_MSGMAP_ENTRY> GetMessageMap() const { return {}; }
  // The message map's handler, else DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The processing of a message that no handler takes: over Qt the framework's, on Windows the
  // window's own procedure.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default processing of the message being handled.
  LRESULT Default();
  const AFX_MSGMAP_ENTRY *FindHandler(UINT message, WPARAM wParam) const;

  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();

 private:
  friend LRESULT AfxCallWndProc(CWnd *pWnd, UINT message, WPARAM wParam, LPARAM lParam);

  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  Message m_current{};

  // What the window stands on.
#ifdef _WIN32
 public:
  HWND m_hWnd = nullptr;

 protected:
  // Routes the window's messages through WindowProc from now on, until its last message.
  void SubclassWindow(HWND hWnd);

 private:
  static LRESULT CALLBACK RouteMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  void UnsubclassWindow();

  // The window's own procedure, which the routing replaced.
  WNDPROC m_pfnSuper = nullptr;
#else
 public:
  QWidget *m_pWidget = nullptr;
#endif
};

// Runs the message through the window's WindowProc as the message being handled, which Default
// then processes.
LRESULT AfxCallWndProc(CWnd *pWnd, UINT message, WPARAM wParam, LPARAM lParam);
