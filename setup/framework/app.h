// SPDX-License-Identifier: MIT
// CWinApp: the one application object, and the resources the framework finds for it.
#pragma once

// A Windows build stands on the system's dialog manager instead.
#ifdef _WIN32
#include "win32/app.h"
#else

#include <QIcon>
#include <map>
#include <span>

#include "cstring.h"
#include "dialog_template.h"
#include "ui_types.h"
#include "win_message.h"

class CWnd;

// What the program brings: its string tables, its dialog templates and their texts in further
// languages. Its icons are Qt resources, ":/icons/<id>/" holding one image per size.
struct AfxResources {
  const TDResources *strings;
  std::span<const DialogTemplate *const> dialogs;
  std::span<const DialogTexts *const> dialogTexts;
};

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

  CWnd *m_pMainWnd = nullptr;
  LPCSTR m_pszAppName;

 private:
  friend void AfxWinInit(const AfxResources &resources);
  friend void AfxWinTerm();

  CString m_strAppName;
  std::map<UINT, QIcon> m_icons;
};

CWinApp *AfxGetApp();

// After the QApplication is made and before InitInstance: the program's resources and name, and
// Qt's own texts in the user's interface language.
void AfxWinInit(const AfxResources &resources);
// Before the QApplication goes: releases the loaded icons and Qt's texts.
void AfxWinTerm();

HINSTANCE AfxGetResourceHandle();
// The template in the user's interface language, else the program's own.
const DialogTemplate *AfxFindDialogTemplate(UINT nIDTemplate);

#endif  // _WIN32
