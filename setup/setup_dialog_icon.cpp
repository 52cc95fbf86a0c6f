// SPDX-License-Identifier: MIT
// The setup dialog: the About entry of the system menu and the minimised icon.
#include "about_dialog.h"
#include "framework/paint.h"
#include "minimized_icon.h"
#include "setup_dialog.h"

// Handles the window messages of the dialog frame: the About command of the system menu opens a
// modal box, and a minimised window paints m_hIcon itself, while other commands and normal
// painting go to CDialog.
void CSetupDialog::OnSysCommand(UINT nID, LPARAM lParam) {
  // Windows uses the low four bits of a system command internally, so they are masked off: 0xF012
  // compares as 0xF010.
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDialog dlgAbout;
    dlgAbout.DoModal();
  } else {
    CDialog::OnSysCommand(nID, lParam);
  }
}

void CSetupDialog::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  int cxIcon = GetSystemMetrics(SM_CXICON);
  int cyIcon = GetSystemMetrics(SM_CYICON);
  CRect rect;
  GetClientRect(rect);
  CPoint origin = MinimizedIconOrigin(rect, cxIcon, cyIcon);
  dc.DrawIcon(origin.x, origin.y, m_hIcon);
}

HICON CSetupDialog::OnQueryDragIcon() { return m_hIcon; }
