// SPDX-License-Identifier: MIT
// Painting: the paint context of a window, and over Qt the icon size.
#pragma once

#include "ui_types.h"

#ifndef _WIN32
#include <QPainter>
#endif

class CWnd;

// Begins painting the window when built, ends when destroyed; only inside its WM_PAINT.
class CPaintDC {
 public:
  explicit CPaintDC(CWnd *pWnd);
  ~CPaintDC();
  CPaintDC(const CPaintDC &) = delete;
  CPaintDC &operator=(const CPaintDC &) = delete;

  // Over Qt the painter of the paint.
  HDC GetSafeHdc();
  BOOL DrawIcon(int x, int y, HICON hIcon);

 private:
#ifdef _WIN32
  HWND m_hWnd;
  PAINTSTRUCT m_ps;
  HDC m_hDC;
#else
  QPainter m_painter;
#endif
};

#ifndef _WIN32
// SM_CXICON and SM_CYICON: the size of a standard icon, 32 pixels.
int GetSystemMetrics(int nIndex);
#endif
