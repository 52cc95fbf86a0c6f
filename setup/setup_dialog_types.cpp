// SPDX-License-Identifier: MIT
// The setup dialog: choosing an extension lists its library's types; choosing a type shows its
// application.
#include "framework/message_box.h"
#include "library_access.h"
#include "registry_access.h"
#include "setup_app.h"
#include "setup_dialog.h"

void CSetupDialog::OnSelchangeExtension() {
  int nIndex = m_comboExtension.GetCurSel();
  if (nIndex == CB_ERR) return;
  m_comboExtension.GetLBText(nIndex, m_strExtension);

  char szLibrary[256];
  BOOL bRead;
  {
    // The key is closed at once, whatever the read gave.
    ScopedKey key;
    LONG lResult = RegOpenKeyExA(HKEY_LOCAL_MACHINE, TANDREL_LIBRARY_KEY, 0, KEY_READ, key.Out());
    if (lResult != ERROR_SUCCESS) {
      AfxMessageBox(StoreFailureMessage(lResult, IDS_REGISTRY_OPEN_FAILED), MB_ICONERROR);
      return;
    }
    bRead =
        ReadStringValue(key.Get(), m_strExtension, szLibrary, sizeof szLibrary) == ERROR_SUCCESS;
  }
  if (!bRead) {
    AfxMessageBox(IDS_DLL_NAME_FAILED, MB_ICONERROR);
    return;
  }

  // A library that cannot be loaded is one without the exports.
  ScopedLibrary library(LoadLibraryA(szLibrary));
  auto pGetAppCount = GetExport<TDDLLGETAPPCOUNT>(library.Get(), "TDDllGetAppCount");
  int nCount = pGetAppCount ? pGetAppCount() : 0;
  if (nCount < 1 || nCount > MAX_APP_COUNT) {
    AfxMessageBox(IDS_DLL_FAULTY, MB_ICONERROR);
    return;
  }
  auto pGetAppInfo = GetExport<TDDLLGETAPPINFO>(library.Get(), "TDDllGetAppInfo");
  if (!pGetAppInfo) {
    AfxMessageBox(IDS_DLL_FAULTY, MB_ICONERROR);
    return;
  }

  DescriptionBuffer description;
  m_listAppType.ResetContent();
  for (int nType = 1; nType <= nCount; nType++) {
    if (pGetAppInfo(nType, description.Data()) == 1) m_listAppType.AddString(description.Text());
  }
  m_listAppType.SetCurSel(0);

  auto pGetVersion = GetExport<TDDLLGETVERSION>(library.Get(), "TDDllGetVersion");
  if (!pGetVersion) {
    AfxMessageBox(IDS_DLL_FAULTY, MB_ICONERROR);
    return;
  }
  // The version is unsigned: a high byte of 128 or more shows as such, not as a negative number.
  WORD wVersion = pGetVersion();
  CString strVersion;
  strVersion.Format("%d.%02d", wVersion / 256, wVersion % 256);
  m_staticVersion.SetWindowText(strVersion);

  OnSelchangeAppType();
}

void CSetupDialog::OnSelchangeAppType() {
  m_nAppNumber = m_listAppType.GetCurSel() + 1;

  ChoiceStore store = static_cast<CSetupApp *>(AfxGetApp())->m_choiceStore;
  char szAppPath[384];
  CString strDefault;
  {
    ScopedKey key;
    if (CreateChoiceKey(store, m_strExtension, KEY_READ, key.Out()) != ERROR_SUCCESS) {
      AfxMessageBox(IDS_KEY_CREATE_FAILED, MB_OK, 0);
      return;
    }
  }
  CString strValueName;
  strValueName.Format(TANDREL_APP_VALUE_FORMAT, m_nAppNumber);
  // Nothing stored, or nothing that reads as a text, empties the box.
  strDefault = ReadChoice(store, m_strExtension, strValueName, szAppPath, sizeof szAppPath);

  m_bFillingPath = TRUE;
  m_editAppPath.SetWindowText(szAppPath);
  m_bFillingPath = FALSE;
  m_strKeptPath = m_strAppPath;
  CString strGrey;
  if (!strDefault.IsEmpty()) {
    CString strFormat;
    strFormat.LoadString(IDS_EVERYONES_DEFAULT);
    strGrey.Format(strFormat, static_cast<LPCSTR>(strDefault));
  }
  m_editAppPath.SetCueBanner(strGrey);
  m_editAppPath.SetAccessibleDescription(strGrey);
}
