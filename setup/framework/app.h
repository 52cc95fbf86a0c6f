// SPDX-License-Identifier: MIT
// CWinApp: the one application object.
#pragma once

#include "cstring.h"
#include "resources.h"
#include "ui_types.h"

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

  // Controls in the three-dimensional look: on Windows the common controls; Qt's styles draw so
  // already.
  BOOL Enable3dControls();
  // The icon resource: over Qt in every size it holds, loaded once and living until AfxWinTerm; on
  // Windows in the standard icon size.
  HICON LoadIcon(UINT nIDResource);

#ifndef _WIN32
  // F1 in any of the application's windows (ID_HELP): its help, through the help opener.
  void OnHelp();
#endif

  CWnd *m_pMainWnd = nullptr;
  LPCSTR m_pszAppName;
  // Where the application's help is, as a link (man:tdsetup(1)); none, and F1 does nothing.
  // Windows has no viewer for it, so F1 opens nothing there.
  LPCSTR m_pszHelpFilePath = nullptr;

 private:
  friend void AfxWinInit(const AfxResources &resources);

  CString m_strAppName;
};

CWinApp *AfxGetApp();

// The window that owns a dialog: its parent, else the application's main window, unless the
// dialog is that window itself.
CWnd *AfxDialogOwner(CWnd *pParentWnd, const CWnd *pDialog);

#ifndef _WIN32
// The command of F1.
#define ID_HELP 0xE146

// Opens a help link (tests replace it); nullptr puts back the desktop's viewer, which opens a
// man: link only where the desktop has a handler for such links, and otherwise does nothing.
using AfxHelpOpener = void (*)(LPCSTR lpszLink);
void AfxSetHelpOpener(AfxHelpOpener opener);
#endif

// Before InitInstance (over Qt, after the QApplication is made): the program's resources and name,
// and over Qt its texts in the user's interface language, the dialogs' style and font.
void AfxWinInit(const AfxResources &resources);
// At the end (over Qt, before the QApplication goes): releases what AfxWinInit and LoadIcon took.
void AfxWinTerm();

// The implementation's part of AfxWinInit: the name of the running program's file, without its
// folder and extension, and the start of what the dialogs stand on.
CString AfxProgramName();
void AfxStartToolkit();
