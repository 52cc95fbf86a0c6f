// SPDX-License-Identifier: MIT
// The application over Win32: the common controls and the program's icon resources.
#include "../app.h"

#include <commctrl.h>

BOOL CWinApp::Enable3dControls() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
  return InitCommonControlsEx(&controls);
}

HICON CWinApp::LoadIcon(UINT nIDResource) {
  return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

CString AfxProgramName() {
  char szPath[MAX_PATH];
  DWORD dwLength = GetModuleFileNameA(nullptr, szPath, sizeof szPath);
  szPath[dwLength < sizeof szPath ? dwLength : 0] = '\0';
  char szName[_MAX_FNAME];
  _splitpath(szPath, nullptr, nullptr, szName, nullptr);
  return szName;
}

// The system gives its controls their texts, look and accessibility itself.
void AfxStartToolkit() {}

void AfxWinTerm() {}
