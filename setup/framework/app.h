// SPDX-License-Identifier: MIT
// CWinApp: the one application object, and the resources the framework finds for it.
#pragma once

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

HINSTANCE AfxGetResourceHandle();
// The template in the user's interface language, else the program's own.
const DialogTemplate *AfxFindDialogTemplate(UINT nIDTemplate);
