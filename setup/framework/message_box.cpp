// SPDX-License-Identifier: MIT
#include "message_box.h"

#include "app.h"
#include "window.h"

// Shows a string of the program in a task-dialog style box under the application's name, without
// an owner when there is no application or main window; the short form leaves out file and hint.
int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
  return AfxMessageBoxForFile(nIDPrompt, nType, nullptr, nullptr);
}

int AfxMessageBoxForFile(UINT nIDPrompt, UINT nType, LPCSTR lpszFile, LPCSTR lpszHint) {
  CString text;
  text.LoadString(nIDPrompt);
  CWinApp *app = AfxGetApp();
  HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
  return TDMessageBoxForFile(owner, text, app ? app->m_pszAppName : "", nType, lpszFile, lpszHint);
}
