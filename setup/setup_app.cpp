#include "setup_app.h"

#include "framework/message_box.h"
#include "resource.h"
#include "setup_dialog.h"
#include "win_process.h"

CSetupApp theApp;

BOOL CSetupApp::InitInstance() {
  OSVERSIONINFOA osvi = {};
  osvi.dwOSVersionInfoSize = sizeof osvi;
  // Should the query fail, the platform stays the NT one, whose check of the chosen file is the
  // safe side.
  osvi.dwPlatformId = VER_PLATFORM_WIN32_NT;
  GetVersionExA(&osvi);
  m_bWinNT = osvi.dwPlatformId == VER_PLATFORM_WIN32_NT ? 1 : 0;

  Enable3dControls();

  CSetupDialog dlg;
  m_pMainWnd = &dlg;
  if (dlg.DoModal() == IDOK && !dlg.SaveAppPath()) {
    AfxMessageBox(IDS_SAVE_FAILED, MB_OK, 0);
  }
  m_pMainWnd = nullptr;
  return FALSE;
}
