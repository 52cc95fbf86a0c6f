// SPDX-License-Identifier: MIT
// CFileDialog: the system's open-file dialog.
#pragma once

#include "../cstring.h"
#include "../ui_types.h"

class CWnd;

class CFileDialog {
 public:
  // lpszFilter: description and pattern pairs joined by "|" and ended by "||".
  CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY, LPCSTR lpszFilter = nullptr,
              CWnd *pParentWnd = nullptr);

  // IDOK when a file was chosen, else IDCANCEL.
  INT_PTR DoModal();
  CString GetPathName() const { return m_szFileName; }

  OPENFILENAMEA m_ofn;

 private:
  CString m_strDefExt;
  // The filter with its "|" turned into the NULs that the system's dialog reads.
  CString m_strFilter;
  CWnd *m_pParentWnd;
  char m_szFileName[MAX_PATH];
};

// The folder part of a path: up to its last "\" or "/", the root's "\" itself for a file at the
// root, "" when it has neither; no second byte of a double-byte character counts.
CString FolderOfPath(LPCSTR lpszPath);
