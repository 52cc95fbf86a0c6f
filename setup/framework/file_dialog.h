// SPDX-License-Identifier: MIT
// CFileDialog: the open-file dialog; over Qt run through a runner that tests replace, on Windows
// the system's.
#pragma once

#include "cstring.h"
#include "ui_types.h"

class CWnd;

class CFileDialog {
 public:
  // lpszFilter: description and pattern pairs joined by "|" and ended by "||".
  CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY, LPCSTR lpszFilter = nullptr,
              CWnd *pParentWnd = nullptr);

  // IDOK when a file was chosen, else IDCANCEL.
  INT_PTR DoModal();
  CString GetPathName() const;

  OPENFILENAMEA m_ofn;

  // What the dialog was built with; over Qt its runner reads them.
  CString m_strDefExt;
  // On Windows with its "|" turned into the NULs that the system's dialog reads.
  CString m_strFilter;
  CWnd *m_pParentWnd;

#ifdef _WIN32
 private:
  char m_szFileName[MAX_PATH];
#else
  BOOL m_bOpenFileDialog;
  CString m_strFileName;
  // The full path of the chosen file, which the runner sets.
  CString m_strPathName;
#endif
};

// The folder part of a path: up to its last "/" (on Windows "\" too, and no second byte of a
// double-byte character counts), the root itself for a file at the root ("/", "\", "C:\"), ""
// when it has no separator.
CString FolderOfPath(LPCSTR lpszPath);

#ifndef _WIN32
// Runs a file dialog modally: IDOK with m_strPathName set, or IDCANCEL.
using AfxFileDialogRunner = INT_PTR (*)(CFileDialog &dialog);
// nullptr puts the Qt file dialog back.
void AfxSetFileDialogRunner(AfxFileDialogRunner runner);
// The Qt file dialog.
INT_PTR AfxRunQtFileDialog(CFileDialog &dialog);
#endif
