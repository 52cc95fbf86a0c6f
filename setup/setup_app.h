// CSetupApp: notes the platform, runs the setup dialog once and stores the choice on Close.
#pragma once

#include "framework/app.h"

class CSetupApp : public CWinApp {
 public:
  CSetupApp() = default;

  BOOL InitInstance() override;

  // TRUE on the Windows NT platform; read by CSetupDialog::SaveAppPath.
  BOOL m_bWinNT;
};

extern CSetupApp theApp;
