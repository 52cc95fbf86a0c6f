// SPDX-License-Identifier: MIT
// CWinApp: the one application object, and the resources the framework finds for it.
#pragma once

#include <span>

#include "../cstring.h"
#include "../dialog_template.h"
#include "../ui_types.h"
#include "win_message.h"

class CWnd;

// What the program brings beside its resource script: its string tables as data (the script's
// string table is made from them), its dialog templates and their texts in further languages.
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

HINSTANCE AfxGetResourceHandle();
// The template in the user's interface language, else the program's own.
const DialogTemplate *AfxFindDialogTemplate(UINT nIDTemplate);
