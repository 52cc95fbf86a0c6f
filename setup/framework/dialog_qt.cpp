// SPDX-License-Identifier: MIT
// CDialog over Qt: a DialogWindow, and the dialog manager's part that Windows would play.
#include <QPainter>
#include <QWindow>

#include "app.h"
#include "dialog.h"
#include "dialog_builder.h"
#include "dialog_window.h"
#include "win_message.h"

namespace {

DialogWindow &WindowOf(const CDialog &dialog) {
  return *static_cast<DialogWindow *>(dialog.m_pWidget);
}

// The system menu at a screen position, and the command chosen in it.
void TrackSystemMenu(CDialog &dialog, QPoint position) {
  if (UINT command =
          dialog.GetSystemMenu(FALSE)->Track(position, dialog.m_pWidget->isMinimized())) {
    dialog.SendMessage(WM_SYSCOMMAND, command, 0);
  }
}

}  // namespace

void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl) {
  if (rControl.m_pWidget) return;
  rControl.m_pWidget = FindControl(*pDX->m_dialog.m_pWidget, nIDC);
  pDX->m_dialog.m_boundControls.push_back(&rControl);
}

INT_PTR CDialog::RunModal(const DialogTemplate &dialogTemplate, CWnd *pOwner) {
  DialogWindow window(*this, dialogTemplate, pOwner ? pOwner->m_pWidget : nullptr);
  m_pWidget = &window;
  if (OnInitDialog()) window.FocusFirstTabStop();
  int result = window.exec();
  // As Windows does when a modal dialog ends, the owner becomes the active window again.
  if (pOwner && pOwner->m_pWidget) pOwner->m_pWidget->activateWindow();
  DetachAll();
  return result;
}

void CDialog::EndDialog(int nResult) { WindowOf(*this).done(nResult); }

CMenu *CDialog::GetSystemMenu(BOOL) { return &WindowOf(*this).SystemMenu(); }

LRESULT CDialog::DialogManagerProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == ID_HELP && AfxGetApp()) AfxGetApp()->OnHelp();
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_KEYMENU:
          TrackSystemMenu(*this, m_pWidget->mapToGlobal(QPoint(0, 0)));
          break;
        case SC_MOUSEMENU:
          TrackSystemMenu(*this, QPoint(static_cast<short>(LOWORD(lParam)),
                                        static_cast<short>(HIWORD(lParam))));
          break;
        case SC_MINIMIZE:
          m_pWidget->showMinimized();
          break;
        case SC_RESTORE:
          m_pWidget->showNormal();
          break;
        case SC_MOVE:
          if (QWindow *handle = m_pWidget->windowHandle()) handle->startSystemMove();
          break;
        case SC_CLOSE:
          // Closing a dialog cancels it.
          SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
          break;
        default:
          // Size and Maximize: the dialog has neither a sizing border nor a maximise box.
          break;
      }
      return 0;
    case WM_PAINT:
      WindowOf(*this).DefaultPaint();
      return 0;
    case WM_ICONERASEBKGND:
      reinterpret_cast<HDC>(wParam)->fillRect(m_pWidget->rect(), m_pWidget->palette().window());
      return 1;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
