#include "file_dialog.h"

namespace {
AfxFileDialogRunner theRunner = nullptr;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd *pParentWnd)
    : m_ofn{dwFlags, nullptr},
      m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt),
      m_strFileName(lpszFileName),
      m_strFilter(lpszFilter),
      m_pParentWnd(pParentWnd) {}

INT_PTR CFileDialog::DoModal() { return (theRunner ? theRunner : AfxRunQtFileDialog)(*this); }

void AfxSetFileDialogRunner(AfxFileDialogRunner runner) { theRunner = runner; }
