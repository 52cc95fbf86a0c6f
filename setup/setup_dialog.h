// SPDX-License-Identifier: MIT
// CSetupDialog: the extensions, the types of the chosen extension's library, and the application
// chosen for each type.
#pragma once

#include "framework/controls.h"
#include "framework/dialog.h"
#include "resource.h"

class CSetupDialog : public CDialog {
 public:
  explicit CSetupDialog(CWnd *pParent = nullptr);

  // Stores m_strAppPath as the application of the selected extension and type.
  BOOL SaveAppPath();
  // Whether the box's text differs from what was loaded or last set for the selected type: all
  // that Close has to store.
  BOOL IsAppPathChanged() const;

  enum { IDD = IDD_TDSETUP_DIALOG };
  CString m_strExtension;
  int m_nAppNumber;
  CString m_strAppPath;
  BOOL m_bFillingPath;
  CStatic m_staticVersion;
  CButton m_buttonSet;
  CEdit m_editAppPath;
  CListBox m_listAppType;
  CComboBox m_comboExtension;

 protected:
  // The box's text as loaded for the selected type, or as Set last left it.
  CString m_strKeptPath;
  // The folder of the file last chosen with Browse, where Browse opens again.
  CString m_strBrowsedFolder;

  HICON m_hIcon;

  void DoDataExchange(CDataExchange *pDX) override;
  BOOL OnInitDialog() override;

  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  HICON OnQueryDragIcon();
  void OnSelchangeExtension();
  void OnSelchangeAppType();
  void OnBrowse();
  void OnChangeAppPath();
  void OnSet();

  std::span<const AFX_MSGMAP_ENTRY> GetMessageMap() const override;
};
