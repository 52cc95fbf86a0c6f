// SPDX-License-Identifier: MIT
#include "dialog.h"

#include <QPainter>
#include <QWindow>

#include "app.h"
#include "dialog_builder.h"
#include "dialog_window.h"
#include "win_message.h"

void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl) {
  if (rControl.m_pWidget) return;
  rControl.m_pWidget = FindControl(*pDX->m_dialog.m_pWidget, nIDC);
  pDX->m_dialog.m_boundControls.push_back(&rControl);
}

CDialog::CDialog(UINT nIDTemplate, CWnd *pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
  const DialogTemplate *dialogTemplate = AfxFindDialogTemplate(m_nIDTemplate);
  if (!dialogTemplate) return -1;
  CWnd *owner = m_pParentWnd;
  if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd != this) owner = AfxGetApp()->m_pMainWnd;
  DialogWindow window(*this, *dialogTemplate, owner ? owner->m_pWidget : nullptr);
  m_pWidget = &window;
  if (OnInitDialog()) window.FocusFirstTabStop();
  int result = window.exec();
  // As Windows does when a modal dialog ends, the owner becomes the active window again.
  if (owner && owner->m_pWidget) owner->m_pWidget->activateWindow();
  // The window goes; the dialog object and its members stay, so that they can be read afterwards.
  for (CWnd *control : m_boundControls) control->m_pWidget = nullptr;
  m_boundControls.clear();
  m_pWidget = nullptr;
  return result;
}

void CDialog::EndDialog(int nResult) { Window().done(nResult); }

CMenu *CDialog::GetSystemMenu(BOOL) { return &Window().SystemMenu(); }

void CDialog::DoDataExchange(CDataExchange *) {}

BOOL CDialog::OnInitDialog() {
  CDataExchange exchange(*this);
  DoDataExchange(&exchange);
  return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

DialogWindow &CDialog::Window() const { return *static_cast<DialogWindow *>(m_pWidget); }

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) OnOK();
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) OnCancel();
      if (LOWORD(wParam) == ID_HELP && AfxGetApp()) AfxGetApp()->OnHelp();
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_KEYMENU:
          TrackSystemMenu(m_pWidget->mapToGlobal(QPoint(0, 0)));
          break;
        case SC_MOUSEMENU:
          TrackSystemMenu(
              QPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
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
      Window().DefaultPaint();
      return 0;
    case WM_ICONERASEBKGND:
      reinterpret_cast<HDC>(wParam)->fillRect(m_pWidget->rect(), m_pWidget->palette().window());
      return 1;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}

void CDialog::TrackSystemMenu(QPoint position) {
  if (UINT command = GetSystemMenu(FALSE)->Track(position, m_pWidget->isMinimized())) {
    SendMessage(WM_SYSCOMMAND, command, 0);
  }
}
