// SPDX-License-Identifier: MIT
// The setup dialog: construction, control bindings, message map and start-up.
#include "setup_dialog.h"

#include "framework/app.h"
#include "framework/message_box.h"
#include "framework/system_menu.h"
#include "registry_access.h"

// Failing indexes in a row after which the listing of the extensions ends.
#define MAX_FAILED_INDEXES 256

// m_nAppNumber starts at 0 so that a save before any type was chosen writes App0, a value that
// no type number reads, instead of an indeterminate one.
CSetupDialog::CSetupDialog(CWnd *pParent)
    : CDialog(IDD, pParent), m_nAppNumber(0), m_bFillingPath(FALSE) {
  m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CSetupDialog::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VERSION, m_staticVersion);
  DDX_Control(pDX, IDC_SET, m_buttonSet);
  DDX_Control(pDX, IDC_APP_PATH, m_editAppPath);
  DDX_Control(pDX, IDC_APP_TYPE, m_listAppType);
  DDX_Control(pDX, IDC_EXTENSION, m_comboExtension);
}

std::span<const AFX_MSGMAP_ENTRY> CSetupDialog::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY messageMap[] = {
      AfxMessage(WM_SYSCOMMAND, &CSetupDialog::OnSysCommand),
      AfxMessage(WM_PAINT, &CSetupDialog::OnPaint),
      AfxMessage(WM_QUERYDRAGICON, &CSetupDialog::OnQueryDragIcon),
      AfxCommand(CBN_SELCHANGE, IDC_EXTENSION, &CSetupDialog::OnSelchangeExtension),
      AfxCommand(LBN_SELCHANGE, IDC_APP_TYPE, &CSetupDialog::OnSelchangeAppType),
      AfxCommand(BN_CLICKED, IDC_BROWSE, &CSetupDialog::OnBrowse),
      AfxCommand(EN_CHANGE, IDC_APP_PATH, &CSetupDialog::OnChangeAppPath),
      AfxCommand(BN_CLICKED, IDC_SET, &CSetupDialog::OnSet),
  };
  return messageMap;
}

BOOL CSetupDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();

  // The type list has no label of its own to name it to a screen reader.
  CString strTypeListName;
  strTypeListName.LoadString(IDS_TYPE_LIST_NAME);
  m_listAppType.SetAccessibleName(strTypeListName);

  CMenu *pSysMenu = GetSystemMenu(FALSE);
  CString strAboutMenu;
  strAboutMenu.LoadString(IDS_ABOUTBOX);
  if (!strAboutMenu.IsEmpty()) {
    pSysMenu->AppendMenu(MF_SEPARATOR);
    pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
  }
  pSysMenu->EnableMenuItem(SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
  pSysMenu->EnableMenuItem(SC_SIZE, MF_BYCOMMAND | MF_GRAYED);

  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  // The key is closed as soon as its extensions are listed.
  {
    ScopedKey key;
    DWORD dwDisposition;
    // An ordinary user may not write the machine store: an existing key serves them for reading,
    // and only someone who may write it creates the key with its default rows.
    if (CreateTandrelKey(HKEY_LOCAL_MACHINE, TANDREL_LIBRARY_KEY, KEY_ALL_ACCESS, key.Out(),
                         &dwDisposition) != ERROR_SUCCESS) {
      LONG lResult = RegOpenKeyExA(HKEY_LOCAL_MACHINE, TANDREL_LIBRARY_KEY, 0, KEY_READ, key.Out());
      if (lResult != ERROR_SUCCESS) {
        AfxMessageBox(StoreFailureMessage(lResult, IDS_REGISTRY_OPEN_FAILED), MB_ICONERROR);
        return TRUE;
      }
      dwDisposition = REG_OPENED_EXISTING_KEY;
    }

    if (dwDisposition == REG_CREATED_NEW_KEY) {
      for (int i = 0; i < DEFAULT_ROW_COUNT; i++) {
        CString strName, strLibrary;
        strName.LoadString(IDS_DEFAULT_EXTENSION + 2 * i);
        strLibrary.LoadString(IDS_DEFAULT_LIBRARY + 2 * i);
        RegSetValueExA(key.Get(), strName, 0, REG_SZ,
                       reinterpret_cast<const BYTE *>(strLibrary.GetBuffer(0)),
                       strLibrary.GetLength() + 1);
        strLibrary.ReleaseBuffer();
      }
    }

    // A name too long for the buffer (ERROR_MORE_DATA) is not listed, and any other failure skips
    // its index too; as many failures in a row as MAX_FAILED_INDEXES are a key that fails at every
    // index (gone, unreadable), and end the listing.
    DWORD dwFailedInRow = 0;
    for (DWORD dwIndex = 0; dwFailedInRow < MAX_FAILED_INDEXES; dwIndex++) {
      char szName[8];
      DWORD dwNameSize = sizeof szName;
      LONG lResult = RegEnumValueA(key.Get(), dwIndex, szName, &dwNameSize, nullptr, nullptr,
                                   nullptr, nullptr);
      if (lResult == ERROR_NO_MORE_ITEMS) break;
      dwFailedInRow =
          lResult == ERROR_SUCCESS || lResult == ERROR_MORE_DATA ? 0 : dwFailedInRow + 1;
      if (lResult == ERROR_SUCCESS) m_comboExtension.AddString(szName);
    }
  }

  m_comboExtension.SetCurSel(0);
  OnSelchangeExtension();
  return TRUE;
}
