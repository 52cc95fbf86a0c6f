// SPDX-License-Identifier: MIT
// The setup dialog: the path box, Browse, Set and storing the application.
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "registry_access.h"
#include "setup_app.h"
#include "setup_dialog.h"
#include "win_process.h"

void CSetupDialog::OnChangeAppPath() {
  m_editAppPath.GetWindowText(m_strAppPath);
  if (!m_bFillingPath) m_buttonSet.EnableWindow(TRUE);
}

void CSetupDialog::OnBrowse() {
  CString strFilter;
  strFilter.LoadString(IDS_BROWSE_FILTER);
  CFileDialog dlg(TRUE, "exe", "*.exe", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, strFilter);
  CString strTitle;
  strTitle.LoadString(IDS_BROWSE_TITLE);
  dlg.m_ofn.lpstrTitle = strTitle;
  // It starts in the folder of the path in the box.
  CString strFolder = FolderOfPath(m_strAppPath);
  dlg.m_ofn.lpstrInitialDir = strFolder;
  if (dlg.DoModal() == IDOK) m_editAppPath.SetWindowText(dlg.GetPathName());
}

void CSetupDialog::OnSet() {
  if (SaveAppPath() != TRUE) m_editAppPath.SetWindowText("");
  m_buttonSet.EnableWindow(FALSE);
}

BOOL CSetupDialog::SaveAppPath() {
  // With no extension chosen there is nothing to store, and nothing to tell.
  if (!NamesExtensionKey(m_strExtension)) return TRUE;
  if (static_cast<CSetupApp *>(AfxGetApp())->m_bWinNT == 1) {
    DWORD dwBinaryType;
    if (!GetBinaryTypeA(m_strAppPath, &dwBinaryType)) {
      AfxMessageBox(IDS_NOT_EXECUTABLE, MB_ICONEXCLAMATION);
      return FALSE;
    }
  }

  ScopedKey key;
  if (CreateChoiceKey(static_cast<CSetupApp *>(AfxGetApp())->m_choiceStore, m_strExtension,
                      KEY_WRITE, key.Out()) != ERROR_SUCCESS) {
    return FALSE;
  }
  CString strValueName;
  strValueName.Format(TANDREL_APP_VALUE_FORMAT, m_nAppNumber);
  LONG lResult = RegSetValueExA(key.Get(), strValueName, 0, REG_SZ,
                                reinterpret_cast<const BYTE *>(m_strAppPath.GetBuffer(0)),
                                m_strAppPath.GetLength() + 1);
  m_strAppPath.ReleaseBuffer();
  return lResult == ERROR_SUCCESS ? TRUE : FALSE;
}
