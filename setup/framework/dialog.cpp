// SPDX-License-Identifier: MIT
// What a dialog does in both implementations: its template and owner, its controls' binding, and
// the commands that end it.
#include "dialog.h"

#include "app.h"
#include "resources.h"

CDialog::CDialog(UINT nIDTemplate, CWnd *pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
  const DialogTemplate *dialogTemplate = AfxFindDialogTemplate(m_nIDTemplate);
  if (!dialogTemplate) return -1;
  return RunModal(*dialogTemplate, AfxDialogOwner(m_pParentWnd, this));
}

void CDialog::DetachAll() {
  for (CWnd *control : m_boundControls) control->Detach();
  m_boundControls.clear();
  Detach();
}

void CDialog::DoDataExchange(CDataExchange *) {}

BOOL CDialog::OnInitDialog() {
  CDataExchange exchange(*this);
  DoDataExchange(&exchange);
  return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The Close button, Enter without a default button, Escape, and the system menu's Close, the
  // close box and Alt+F4, which the dialog manager turns into IDCANCEL.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDOK) {
      OnOK();
      return 0;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      OnCancel();
      return 0;
    }
  }
  return DialogManagerProc(message, wParam, lParam);
}
