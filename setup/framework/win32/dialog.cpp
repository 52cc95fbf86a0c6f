// SPDX-License-Identifier: MIT
// CDialog over the dialog manager: an in-memory template run by DialogBoxIndirectParamA.
#include "../dialog.h"

#include "../resources.h"
#include "memory_template.h"

void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl) {
  if (rControl.m_hWnd) return;
  rControl.m_hWnd = ::GetDlgItem(pDX->m_dialog.m_hWnd, nIDC);
  pDX->m_dialog.m_boundControls.push_back(&rControl);
}

INT_PTR CDialog::RunModal(const DialogTemplate &dialogTemplate, CWnd *pOwner) {
  std::vector<DWORD> memoryTemplate =
      MakeMemoryTemplate(dialogTemplate, DialogFace(dialogTemplate, GetUserDefaultUILanguage()));
  INT_PTR nResult = ::DialogBoxIndirectParamA(
      AfxGetResourceHandle(), reinterpret_cast<LPCDLGTEMPLATEA>(memoryTemplate.data()),
      pOwner ? pOwner->GetSafeHwnd() : nullptr, DialogProc, reinterpret_cast<LPARAM>(this));
  DetachAll();
  m_systemMenu.m_hMenu = nullptr;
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

// The dialog manager's own procedure, which the routing replaced.
LRESULT CDialog::DialogManagerProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CWnd::DefWindowProc(message, wParam, lParam);
}
