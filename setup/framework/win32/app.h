// SPDX-License-Identifier: MIT
// CWinApp: the one application object.
#pragma once

#include "../cstring.h"
#include "../resources.h"
#include "../ui_types.h"

class CWnd;

class CWinApp {
 public:
  // Without a name, the application is named after its executable, without extension.
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  CWinApp(const CWinApp &) = delete;
  CWinApp &operator=(const CWinApp &) = delete;
  virtual ~CWinApp();

  // Run once after start-up; FALSE ends the program without a message loop.
  virtual BOOL InitInstance() = 0;

  // The common controls, drawn with the system's three-dimensional look.
  BOOL Enable3dControls();
  // The icon resource of the program, in the standard icon size.
  HICON LoadIcon(UINT nIDResource);

  CWnd *m_pMainWnd = nullptr;
  LPCSTR m_pszAppName;
  // The program's manual; Windows has no viewer for it, so F1 opens nothing there.
  LPCSTR m_pszHelpFilePath = nullptr;

 private:
  friend void AfxWinInit(const AfxResources &resources);

  CString m_strAppName;
};

CWinApp *AfxGetApp();

// Before InitInstance: the program's resources and name.
void AfxWinInit(const AfxResources &resources);
void AfxWinTerm();
