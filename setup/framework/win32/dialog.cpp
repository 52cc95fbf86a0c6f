// SPDX-License-Identifier: MIT
#include "dialog.h"

#include "app.h"
#include "memory_template.h"

void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl) {
  if (rControl.m_hWnd) return;
  rControl.m_hWnd = ::GetDlgItem(pDX->m_dialog.m_hWnd, nIDC);
  pDX->m_dialog.m_boundControls.push_back(&rControl);
}

CDialog::CDialog(UINT nIDTemplate, CWnd *pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
  const DialogTemplate *dialogTemplate = AfxFindDialogTemplate(m_nIDTemplate);
  if (!dialogTemplate) return -1;
  CWnd *owner = m_pParentWnd;
  if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd != this) owner = AfxGetApp()->m_pMainWnd;
  std::vector<DWORD> memoryTemplate =
      MakeMemoryTemplate(*dialogTemplate, DialogFace(*dialogTemplate, GetUserDefaultUILanguage()));
  INT_PTR nResult = ::DialogBoxIndirectParamA(
      AfxGetResourceHandle(), reinterpret_cast<LPCDLGTEMPLATEA>(memoryTemplate.data()),
      owner ? owner->GetSafeHwnd() : nullptr, DialogProc, reinterpret_cast<LPARAM>(this));
  // The window is gone; the dialog object and its members stay, so that they can be read after.
  for (CWnd *control : m_boundControls) control->m_hWnd = nullptr;
  m_boundControls.clear();
  m_systemMenu.m_hMenu = nullptr;
  m_hWnd = nullptr;
  return nResult;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
  // Every other message reaches the dialog through its window procedure, which the framework
  // replaces here; this procedure leaves them to the dialog manager.
  if (message != WM_INITDIALOG) return FALSE;
  auto *pDialog = reinterpret_cast<CDialog *>(lParam);
  pDialog->SubclassWindow(hWnd);
  return pDialog->OnInitDialog();
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

CMenu *CDialog::GetSystemMenu(BOOL bRevert) {
  m_systemMenu.m_hMenu = ::GetSystemMenu(m_hWnd, bRevert);
  return &m_systemMenu;
}

void CDialog::DoDataExchange(CDataExchange *) {}

BOOL CDialog::OnInitDialog() {
  CDataExchange exchange(*this);
  DoDataExchange(&exchange);
  return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Commands 1 and 2 that the message map leaves alone end the dialog: the Close button, Enter
  // without a default button, Escape, and the system menu's Close, the close box and Alt+F4,
  // which the dialog manager turns into IDCANCEL.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && !FindHandler(message, wParam)) {
    if (LOWORD(wParam) == IDOK) {
      OnOK();
    } else {
      OnCancel();
    }
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
