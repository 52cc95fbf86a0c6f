// SPDX-License-Identifier: MIT
// CWnd: a window or control of a dialog, over its window handle.
#pragma once

#include <span>

#include "../cstring.h"
#include "../message_map.h"
#include "../ui_types.h"

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd &) = delete;
  CWnd &operator=(const CWnd &) = delete;
  virtual ~CWnd() = default;

  HWND GetSafeHwnd() const { return m_hWnd; }

  // An edit box reports EN_CHANGE to its dialog before this returns, as Windows does.
  void SetWindowText(LPCSTR lpszString);
  void GetWindowText(CString &rString) const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsIconic() const;
  void GetClientRect(LPRECT lpRect) const;
  // Centres the window over its owner, or over the work area when it has none.
  void CenterWindow();
  void SetIcon(HICON hIcon, BOOL bBigIcon);
  // The name by which a screen reader knows a control that has no label.
  void SetAccessibleName(LPCSTR lpszName);
  // What a screen reader says of the control beside its name ("" for nothing).
  void SetAccessibleDescription(LPCSTR lpszDescription);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  HWND m_hWnd = nullptr;

 protected:
  virtual std::span<const AFX_MSGMAP_ENTRY> GetMessageMap() const { return {}; }
  // The window's own procedure, which the framework's procedure replaced.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default processing of the message being handled.
  LRESULT Default();

  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();

  // Routes the window's messages through WindowProc from now on.
  void SubclassWindow(HWND hWnd);
  void UnsubclassWindow();
  // The message map's handler, else DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  const AFX_MSGMAP_ENTRY *FindHandler(UINT message, WPARAM wParam) const;

 private:
  static LRESULT CALLBACK RouteMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  Message m_current{};
  WNDPROC m_pfnSuper = nullptr;
};
