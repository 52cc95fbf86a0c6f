// SPDX-License-Identifier: MIT
// CDialog: a modal dialog built from a template of the application's resources; on Windows the
// dialog manager makes it.
#pragma once

#include <vector>

#include "window.h"

#ifdef _WIN32
#include "system_menu.h"
#endif

class CDialog;
class CMenu;
struct DialogTemplate;

class CDataExchange {
 public:
  explicit CDataExchange(CDialog &dialog) : m_dialog(dialog) {}
  CDialog &m_dialog;
};

// Binds the control with the id to the member in the first exchange; later ones do nothing.
void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl);

class CDialog : public CWnd {
 public:
  // Without a parent, the application's main window owns the dialog.
  explicit CDialog(UINT nIDTemplate, CWnd *pParentWnd = nullptr);

  // IDOK or IDCANCEL as the dialog ended, -1 when it could not be made.
  INT_PTR DoModal();
  void EndDialog(int nResult);
  CMenu *GetSystemMenu(BOOL bRevert);

 protected:
  virtual void DoDataExchange(CDataExchange *pDX);
  // Binds the controls; TRUE: the focus goes to the first control with a tab stop.
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  // Commands IDOK and IDCANCEL that the message map leaves alone end the dialog; the rest goes to
  // the dialog manager.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl);

  // Makes the window from the template, owned by pOwner, and runs it until EndDialog, whose
  // result it gives; the window is gone when it returns.
  INT_PTR RunModal(const DialogTemplate &dialogTemplate, CWnd *pOwner);
  // The window is gone: the dialog object and its controls stay, so that they can be read after.
  void DetachAll();
  // What the dialog manager does with a message that the dialog leaves to it.
  LRESULT DialogManagerProc(UINT message, WPARAM wParam, LPARAM lParam);

  UINT m_nIDTemplate;
  CWnd *m_pParentWnd;
  std::vector<CWnd *> m_boundControls;

#ifdef _WIN32
  // The dialog manager's procedure for the dialog: at WM_INITDIALOG it hands the window to the
  // dialog, whose routing takes every message from then on.
  static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

  CMenu m_systemMenu;
#endif
};
