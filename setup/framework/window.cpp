// SPDX-License-Identifier: MIT
// What a window does with its messages in both implementations: the message map's handler, else
// the default processing.
#include "window.h"

#include <variant>

// Runs a message through the window's WindowProc, which looks for a handler in the message map and
// falls back to DefWindowProc. Meanwhile m_current holds the message, so that a handler that gets
// no parameters, such as OnPaint, can still pass it on through Default.
LRESULT AfxCallWndProc(CWnd *pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd::Message outer = pWnd->m_current;
  pWnd->m_current = {message, wParam, lParam};
  LRESULT result = pWnd->WindowProc(message, wParam, lParam);
  // A handler may itself send this window a message; putting the outer one back keeps a later
  // Default on the right message.
  pWnd->m_current = outer;
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const AFX_MSGMAP_ENTRY *entry = FindHandler(message, wParam);
  if (!entry) return DefWindowProc(message, wParam, lParam);
  if (auto handler = std::get_if<AfxVoidHandler>(&entry->handler)) {
    (this->*(*handler))();
  } else if (auto sysCommand = std::get_if<AfxSysCommandHandler>(&entry->handler)) {
    (this->*(*sysCommand))(static_cast<UINT>(wParam), lParam);
  } else if (auto icon = std::get_if<AfxIconHandler>(&entry->handler)) {
    return reinterpret_cast<LRESULT>((this->*(*icon))());
  }
  return 0;
}

const AFX_MSGMAP_ENTRY *CWnd::FindHandler(UINT message, WPARAM wParam) const {
  for (const AFX_MSGMAP_ENTRY &entry : GetMessageMap()) {
    if (entry.message != message) continue;
    // Other messages match by number alone; WM_COMMAND also needs the notification code and the
    // control id, read as signed, so 0xFFFF compares as -1.
    if (message != WM_COMMAND ||
        (entry.code == HIWORD(wParam) && entry.id == static_cast<short>(LOWORD(wParam)))) {
      return &entry;
    }
  }
  return nullptr;
}

LRESULT CWnd::Default() {
  return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }

void CWnd::OnPaint() { Default(); }

void CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
}
