// SPDX-License-Identifier: MIT
// CWnd over its Qt widget.
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include "notification_target.h"
#include "qt_text.h"
#include "window.h"

HWND CWnd::GetSafeHwnd() const { return reinterpret_cast<HWND>(m_pWidget); }

void CWnd::Detach() { m_pWidget = nullptr; }

// Edit boxes, static texts and buttons all keep their text in Qt's "text" property.
void CWnd::SetWindowText(LPCSTR lpszString) {
  // A window's text is its caption.
  if (m_pWidget->isWindow()) {
    m_pWidget->setWindowTitle(AfxToQString(lpszString));
    return;
  }
  m_pWidget->setProperty("text", AfxToQString(lpszString));
  // Unlike typing, setting the text sends no textEdited, so the change is reported here, also when
  // the text stays the same, as an edit control does.
  if (qobject_cast<QLineEdit *>(m_pWidget)) AfxNotifyParent(m_pWidget, EN_CHANGE);
}

void CWnd::GetWindowText(CString &rString) const {
  if (m_pWidget->isWindow()) {
    rString = AfxFromQString(m_pWidget->windowTitle());
    return;
  }
  rString = AfxFromQString(m_pWidget->property("text").toString());
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  BOOL wasDisabled = !m_pWidget->isEnabled();
  m_pWidget->setEnabled(bEnable != FALSE);
  return wasDisabled;
}

BOOL CWnd::IsIconic() const { return m_pWidget->isMinimized(); }

void CWnd::GetClientRect(LPRECT lpRect) const {
  *lpRect = RECT{0, 0, m_pWidget->width(), m_pWidget->height()};
}

void CWnd::CenterWindow() {
  QWidget *owner = m_pWidget->parentWidget();
  QRect area = owner && owner->isVisible() && !owner->isMinimized()
                   ? owner->frameGeometry()
                   : m_pWidget->screen()->availableGeometry();
  m_pWidget->move(area.center() - QPoint(m_pWidget->width() / 2, m_pWidget->height() / 2));
}

void CWnd::SetAccessibleName(LPCSTR lpszName) {
  m_pWidget->setAccessibleName(AfxToQString(lpszName));
}

void CWnd::SetAccessibleDescription(LPCSTR lpszDescription) {
  m_pWidget->setAccessibleDescription(AfxToQString(lpszDescription));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return AfxCallWndProc(this, message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Qt keeps one window icon and picks the size it needs from it.
  if (message == WM_SETICON && wParam == ICON_BIG) {
    m_pWidget->setWindowIcon(*reinterpret_cast<HICON>(lParam));
  }
  return 0;
}
