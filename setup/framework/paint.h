// SPDX-License-Identifier: MIT
// Painting: the paint context of a window and the icon size.
#pragma once

// A Windows build stands on the system's dialog manager instead.
#ifdef _WIN32
#include "win32/paint.h"
#else

#include <QPainter>

#include "ui_types.h"

class CWnd;

// Begins painting the window when built, ends when destroyed; only inside its WM_PAINT.
class CPaintDC {
 public:
  explicit CPaintDC(CWnd *pWnd);

  HDC GetSafeHdc() { return &m_painter; }
  BOOL DrawIcon(int x, int y, HICON hIcon);

 private:
  QPainter m_painter;
};

// SM_CXICON and SM_CYICON: the size of a standard icon, 32 pixels.
int GetSystemMetrics(int nIndex);

#endif  // _WIN32
