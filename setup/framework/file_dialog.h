// SPDX-License-Identifier: MIT
// CFileDialog: the open-file dialog, run through a runner that tests replace.
#pragma once

// A Windows build stands on the system's dialog manager instead.
#ifdef _WIN32
#include "win32/file_dialog.h"
#else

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
  CString GetPathName() const { return m_strPathName; }

  struct {
    DWORD Flags;
    LPCSTR lpstrTitle;
    // The folder to start in; the user's home when it is not an absolute path of a folder.
    LPCSTR lpstrInitialDir;
  } m_ofn;

  // What the dialog was built with, and the full path of the chosen file, for its runner.
  BOOL m_bOpenFileDialog;
  CString m_strDefExt;
  CString m_strFileName;
  CString m_strFilter;
  CWnd *m_pParentWnd;
  CString m_strPathName;
};

// The folder part of a path: up to its last "/", "/" itself for a file at the root, "" when it has
// no "/".
CString FolderOfPath(LPCSTR lpszPath);

// Runs a file dialog modally: IDOK with m_strPathName set, or IDCANCEL.
using AfxFileDialogRunner = INT_PTR (*)(CFileDialog &dialog);
// nullptr puts the Qt file dialog back.
void AfxSetFileDialogRunner(AfxFileDialogRunner runner);
// The Qt file dialog.
INT_PTR AfxRunQtFileDialog(CFileDialog &dialog);

#endif  // _WIN32
