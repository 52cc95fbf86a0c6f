// SPDX-License-Identifier: MIT
// CSetupApp: notes the platform, runs the setup dialog once and stores the choice on Close.
#pragma once

#include "framework/app.h"
#include "registry_access.h"

class CSetupApp : public CWinApp {
 public:
  CSetupApp() { m_pszHelpFilePath = "man:tdsetup(1)"; }

  BOOL InitInstance() override;

  // TRUE on the Windows NT platform; read by CSetupDialog::SaveAppPath.
  BOOL m_bWinNT;
  // Whose choices the dialog shows and stores; set before InitInstance.
  ChoiceStore m_choiceStore = USER_CHOICES;
  // The program's exit status: 1 when the dialog could not be made (no display driver).
  int m_nExitCode = 0;
};

extern CSetupApp theApp;

// The run, once the entry has read its arguments: the framework's start-up, the application's one
// InitInstance, and the program's exit status.
int RunSetup();
