// SPDX-License-Identifier: MIT
// CWinApp: the one application object.
#pragma once

// A Windows build stands on the system's dialog manager instead.
#ifdef _WIN32
#include "win32/app.h"
#else

#include <QIcon>
#include <map>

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

  // Qt's styles draw three-dimensional controls already.
  BOOL Enable3dControls() { return TRUE; }
  // The icon resource, loaded once; it lives until AfxWinTerm.
  HICON LoadIcon(UINT nIDResource);

  // F1 in any of the application's windows (ID_HELP): its help, through the help opener.
  void OnHelp();

  CWnd *m_pMainWnd = nullptr;
  LPCSTR m_pszAppName;
  // Where the application's help is, as a link (man:tdsetup(1)); none, and F1 does nothing.
  LPCSTR m_pszHelpFilePath = nullptr;

 private:
  friend void AfxWinInit(const AfxResources &resources);
  friend void AfxWinTerm();

  CString m_strAppName;
  std::map<UINT, QIcon> m_icons;
};

CWinApp *AfxGetApp();

// The command of F1.
#define ID_HELP 0xE146

// Opens a help link (tests replace it); nullptr puts back the desktop's viewer, which opens a
// man: link only where the desktop has a handler for such links, and otherwise does nothing.
using AfxHelpOpener = void (*)(LPCSTR lpszLink);
void AfxSetHelpOpener(AfxHelpOpener opener);

// After the QApplication is made and before InitInstance: the program's resources and name, and
// Qt's own texts in the user's interface language.
void AfxWinInit(const AfxResources &resources);
// Before the QApplication goes: releases the loaded icons and Qt's texts.
void AfxWinTerm();

#endif  // _WIN32
