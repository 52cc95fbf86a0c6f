// SPDX-License-Identifier: MIT
#include "app.h"

#include <commctrl.h>

namespace {

CWinApp *theApplication = nullptr;

}  // namespace

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName) { theApplication = this; }

CWinApp::~CWinApp() {
  if (theApplication == this) theApplication = nullptr;
}

BOOL CWinApp::Enable3dControls() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
  return InitCommonControlsEx(&controls);
}

HICON CWinApp::LoadIcon(UINT nIDResource) {
  return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

CWinApp *AfxGetApp() { return theApplication; }

void AfxWinInit(const AfxResources &resources) {
  AfxSetResources(resources);
  if (theApplication && !theApplication->m_pszAppName) {
    char szPath[MAX_PATH];
    DWORD dwLength = GetModuleFileNameA(nullptr, szPath, sizeof szPath);
    szPath[dwLength < sizeof szPath ? dwLength : 0] = '\0';
    char szName[_MAX_FNAME];
    _splitpath(szPath, nullptr, nullptr, szName, nullptr);
    theApplication->m_strAppName = szName;
    theApplication->m_pszAppName = theApplication->m_strAppName;
  }
}

void AfxWinTerm() {}
