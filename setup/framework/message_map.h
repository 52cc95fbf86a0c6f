// SPDX-License-Identifier: MIT
// Message maps: which member handles which message, or which notification of which control.
#pragma once

#include <variant>

#include "ui_types.h"

class CWnd;

using AfxVoidHandler = void (CWnd::*)();
using AfxSysCommandHandler = void (CWnd::*)(UINT, LPARAM);
using AfxIconHandler = HICON (CWnd::*)();

struct AFX_MSGMAP_ENTRY {
  UINT message;
  UINT code;  // the notification code, for WM_COMMAND
  int id;     // the control, for WM_COMMAND
  std::variant<AfxVoidHandler, AfxSysCommandHandler, AfxIconHandler> handler;
};

// A notification of a control: void OnSomething().
template <class T>
AFX_MSGMAP_ENTRY AfxCommand(UINT code, int id, void (T::*handler)()) {
  return {WM_COMMAND, code, id, static_cast<AfxVoidHandler>(handler)};
}

// WM_PAINT: void OnPaint().
template <class T>
AFX_MSGMAP_ENTRY AfxMessage(UINT message, void (T::*handler)()) {
  return {message, 0, 0, static_cast<AfxVoidHandler>(handler)};
}

// WM_SYSCOMMAND: void OnSysCommand(UINT nID, LPARAM lParam).
template <class T>
AFX_MSGMAP_ENTRY AfxMessage(UINT message, void (T::*handler)(UINT, LPARAM)) {
  return {message, 0, 0, static_cast<AfxSysCommandHandler>(handler)};
}

// WM_QUERYDRAGICON: HICON OnQueryDragIcon().
template <class T>
AFX_MSGMAP_ENTRY AfxMessage(UINT message, HICON (T::*handler)()) {
  return {message, 0, 0, static_cast<AfxIconHandler>(handler)};
}
