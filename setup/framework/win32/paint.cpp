// SPDX-License-Identifier: MIT
#include "../paint.h"

#include "../window.h"

// Pairs BeginPaint with EndPaint through the object's lifetime; both get the same window and
// PAINTSTRUCT.
CPaintDC::CPaintDC(CWnd *pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
  m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }

HDC CPaintDC::GetSafeHdc() { return m_hDC; }

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
