// SPDX-License-Identifier: MIT
// CPaintDC: the paint context of a window, from BeginPaint to EndPaint.
#pragma once

#include "../ui_types.h"

class CWnd;

// Begins painting the window when built, ends when destroyed; only inside its WM_PAINT.
class CPaintDC {
 public:
  explicit CPaintDC(CWnd *pWnd);
  ~CPaintDC();
  CPaintDC(const CPaintDC &) = delete;
  CPaintDC &operator=(const CPaintDC &) = delete;

  HDC GetSafeHdc() { return m_hDC; }
  BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

 private:
  HWND m_hWnd;
  PAINTSTRUCT m_ps;
  HDC m_hDC;
};
