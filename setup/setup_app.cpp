// SPDX-License-Identifier: MIT
#include "setup_app.h"

#include <memory>

#include "framework/message_box.h"
#include "resource.h"
#include "setup_dialog.h"
#include "setup_resources.h"
#include "win_loader.h"
#include "win_process.h"

CSetupApp theApp;

namespace {

// The setup dialog on everyone's defaults: the same dialog, whose title says whose choices these
// are.
class CMachineSetupDialog : public CSetupDialog {
 protected:
  BOOL OnInitDialog() override {
    BOOL bResult = CSetupDialog::OnInitDialog();
    CString strTitle;
    strTitle.LoadString(IDS_MACHINE_TITLE);
    SetWindowText(strTitle);
    return bResult;
  }
};

}  // namespace

BOOL CSetupApp::InitInstance() {
  OSVERSIONINFOA osvi = {};
  osvi.dwOSVersionInfoSize = sizeof osvi;
  // Should the query fail, the platform stays the NT one, whose check of the chosen file is the
  // safe side.
  osvi.dwPlatformId = VER_PLATFORM_WIN32_NT;
  GetVersionExA(&osvi);
  m_bWinNT = osvi.dwPlatformId == VER_PLATFORM_WIN32_NT ? 1 : 0;

  Enable3dControls();

  std::unique_ptr<CSetupDialog> dlg = m_choiceStore == MACHINE_CHOICES
                                          ? std::make_unique<CMachineSetupDialog>()
                                          : std::make_unique<CSetupDialog>();
  m_pMainWnd = dlg.get();
  INT_PTR nResult = dlg->DoModal();
  if (nResult == -1) {
    m_nExitCode = 1;
  } else if (nResult == IDOK && dlg->IsAppPathChanged() && !dlg->SaveAppPath()) {
    AfxMessageBox(IDS_SAVE_FAILED, MB_OK, 0);
  }
  m_pMainWnd = nullptr;
  return FALSE;
}

int RunSetup() {
  // Before the dialog loads the first extension's library.
  TDUseSafeLibrarySearch();
  AfxWinInit(SetupResources());
  // InitInstance runs the dialog modally and returns FALSE, so no message loop follows.
  theApp.InitInstance();
  AfxWinTerm();
  return theApp.m_nExitCode;
}
