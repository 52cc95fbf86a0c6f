// SPDX-License-Identifier: MIT
// The setup dialog: the path box, Browse, Set and storing the application.
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "registry_access.h"
#include "setup_app.h"
#include "setup_dialog.h"
#include "win_process.h"

namespace {

// Why GetBinaryTypeA refused the text, for the box's informative text. A text that is not a file
// may still be a command line whose program is one: then it holds arguments or quotes.
CString WhyNotExecutable(LPCSTR lpszText, DWORD dwError) {
  CString strWhy;
  if (dwError == ERROR_BAD_FORMAT) {
    strWhy.LoadString(IDS_WHY_NOT_PROGRAM);
  } else if (dwError == ERROR_ACCESS_DENIED) {
    strWhy.LoadString(IDS_WHY_NO_ACCESS);
  } else if (std::vector<std::string> args = TDProcessArguments(NULL, lpszText); !args.empty()) {
    CString strFormat;
    strFormat.LoadString(IDS_WHY_ARGUMENTS);
    strWhy.Format(strFormat, args.front().c_str());
  } else {
    strWhy.LoadString(IDS_WHY_NO_FILE);
  }
  return strWhy;
}

}  // namespace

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
  // It starts in the folder last chosen in it, else in the folder of the path in the box.
  CString strFolder =
      m_strBrowsedFolder.IsEmpty() ? FolderOfPath(m_strAppPath) : m_strBrowsedFolder;
  dlg.m_ofn.lpstrInitialDir = strFolder;
  if (dlg.DoModal() != IDOK) return;
  m_strBrowsedFolder = FolderOfPath(dlg.GetPathName());
  m_editAppPath.SetWindowText(dlg.GetPathName());
}

void CSetupDialog::OnSet() {
  if (SaveAppPath() != TRUE) m_editAppPath.SetWindowText("");
  // What is stored, or the emptied box, is what Close then leaves alone.
  m_strKeptPath = m_strAppPath;
  m_buttonSet.EnableWindow(FALSE);
}

BOOL CSetupDialog::IsAppPathChanged() const { return m_strAppPath.Compare(m_strKeptPath) != 0; }

BOOL CSetupDialog::SaveAppPath() {
  // With no extension chosen there is nothing to store, and nothing to tell.
  if (!NamesExtensionKey(m_strExtension)) return TRUE;
  if (static_cast<CSetupApp *>(AfxGetApp())->m_bWinNT == 1) {
    DWORD dwBinaryType;
    if (!GetBinaryTypeA(m_strAppPath, &dwBinaryType)) {
      CString strWhy = WhyNotExecutable(m_strAppPath, GetLastError());
      AfxMessageBoxForFile(IDS_NOT_EXECUTABLE, MB_ICONEXCLAMATION, m_strAppPath, strWhy);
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
