// SPDX-License-Identifier: MIT
// CDialog: a modal dialog that the dialog manager makes from a template of the application.
#pragma once

#include <vector>

#include "system_menu.h"
#include "window.h"

class CDialog;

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

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl);
  static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

  UINT m_nIDTemplate;
  CWnd *m_pParentWnd;
  std::vector<CWnd *> m_boundControls;
  CMenu m_systemMenu;
};
