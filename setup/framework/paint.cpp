// SPDX-License-Identifier: MIT
#include "paint.h"

#include <QIcon>
#include <QWidget>

#include "window.h"

namespace {
// Paints over Qt: the painter lives as long as its CPaintDC, and icons are drawn at the same 32
// pixels that GetSystemMetrics reports; other metrics give 0.
const int kIconSize = 32;
}

CPaintDC::CPaintDC(CWnd *pWnd) : m_painter(pWnd->m_pWidget) {}

// The painter ends the paint.
CPaintDC::~CPaintDC() = default;

HDC CPaintDC::GetSafeHdc() { return &m_painter; }

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) {
  m_painter.drawPixmap(x, y, hIcon->pixmap(kIconSize, kIconSize));
  return TRUE;
}

int GetSystemMetrics(int nIndex) {
  return nIndex == SM_CXICON || nIndex == SM_CYICON ? kIconSize : 0;
}
