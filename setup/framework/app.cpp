// SPDX-License-Identifier: MIT
// The one application object and its start, in both implementations.
#include "app.h"

namespace {

CWinApp *theApplication = nullptr;

}  // namespace

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName) { theApplication = this; }

CWinApp::~CWinApp() {
  if (theApplication == this) theApplication = nullptr;
}

CWinApp *AfxGetApp() { return theApplication; }

CWnd *AfxDialogOwner(CWnd *pParentWnd, const CWnd *pDialog) {
  if (pParentWnd) return pParentWnd;
  CWnd *pMainWnd = theApplication ? theApplication->m_pMainWnd : nullptr;
  return pMainWnd != pDialog ? pMainWnd : nullptr;
}

void AfxWinInit(const AfxResources &resources) {
  // The resources go in first, because AfxStartToolkit takes the program's font from their first
  // dialog template.
  AfxSetResources(resources);
  if (theApplication && !theApplication->m_pszAppName) {
    // m_strAppName owns the characters that m_pszAppName points to, so changing the string later
    // would leave the pointer dangling. A name given to the constructor is kept.
    theApplication->m_strAppName = AfxProgramName();
    theApplication->m_pszAppName = theApplication->m_strAppName;
  }
  AfxStartToolkit();
}
