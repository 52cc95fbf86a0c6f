// SPDX-License-Identifier: MIT
#include "message_box.h"

#include "app.h"
#include "window.h"

// Shows a string resource in a message box, which has no owner while there is no main window.
int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
  CString text;
  text.LoadString(nIDPrompt);
  CWinApp *app = AfxGetApp();
  HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
  return MessageBoxA(owner, text, app ? app->m_pszAppName : "", nType);
}
