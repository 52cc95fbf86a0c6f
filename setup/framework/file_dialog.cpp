// SPDX-License-Identifier: MIT
#include "file_dialog.h"

#include <cstring>
#include <string>

namespace {
// Shared by all CFileDialog objects; while it is null, DoModal falls back to the Qt dialog.
AfxFileDialogRunner theRunner = nullptr;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd *pParentWnd)
    : m_ofn{dwFlags, nullptr, nullptr},
      m_strDefExt(lpszDefExt),
      m_strFilter(lpszFilter),
      m_pParentWnd(pParentWnd),
      m_bOpenFileDialog(bOpenFileDialog),
      m_strFileName(lpszFileName) {}

CString CFileDialog::GetPathName() const { return m_strPathName; }

// The runner gets this object itself, so the path it stores in m_strPathName is what GetPathName
// returns afterwards.
INT_PTR CFileDialog::DoModal() { return (theRunner ? theRunner : AfxRunQtFileDialog)(*this); }

void AfxSetFileDialogRunner(AfxFileDialogRunner runner) { theRunner = runner; }

CString FolderOfPath(LPCSTR lpszPath) {
  // No byte of a double-byte character of code page 932 is a "/".
  const char *slash = std::strrchr(lpszPath, '/');
  if (!slash) return CString();
  // The length leaves out the last slash, except at index 0: "/opt/a.exe" gives "/opt", but
  // "/a.exe" keeps one character and gives "/".
  return CString(std::string(lpszPath, slash == lpszPath ? 1 : slash - lpszPath).c_str());
}
