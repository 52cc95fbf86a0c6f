// SPDX-License-Identifier: MIT
// CAboutDialog: the version information, opened from the system menu.
#pragma once

#include "framework/dialog.h"
#include "resource.h"

class CAboutDialog : public CDialog {
 public:
  CAboutDialog();

  enum { IDD = IDD_ABOUTBOX };

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;
};
