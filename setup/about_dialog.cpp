// SPDX-License-Identifier: MIT
#include "about_dialog.h"

// Shows the IDD_ABOUTBOX template as a dialog that centres itself once initialised.
CAboutDialog::CAboutDialog() : CDialog(IDD) {}

void CAboutDialog::DoDataExchange(CDataExchange *pDX) { CDialog::DoDataExchange(pDX); }

BOOL CAboutDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}
