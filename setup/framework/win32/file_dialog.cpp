// SPDX-License-Identifier: MIT
#include "../file_dialog.h"

#include <cstring>

#include "../app.h"
#include "../window.h"

// Runs the system's open-file dialog on m_ofn, whose file name buffer is a member of this object,
// so the object must stay in place until DoModal returns. DoModal sets the owner just before the
// call, and the dialog writes the chosen path where GetPathName reads it.
CFileDialog::CFileDialog(BOOL, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd *pParentWnd)
    : m_ofn{},
      m_strDefExt(lpszDefExt),
      m_strFilter(lpszFilter),
      m_pParentWnd(pParentWnd),
      m_szFileName{} {
  // Cuts a longer name to fit, always with its NUL.
  if (lpszFileName) lstrcpynA(m_szFileName, lpszFileName, sizeof m_szFileName);
  // The system's dialog reads the pairs NUL-separated; the scan steps over double-byte
  // characters, whose second byte may be a "|".
  LPSTR pFilter = m_strFilter.GetBuffer(0);
  for (LPSTR p = pFilter; *p; p = CharNextA(p)) {
    if (*p == '|') *p = '\0';
  }
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  m_ofn.lpstrFilter = pFilter;
  m_ofn.lpstrDefExt = lpszDefExt ? static_cast<LPCSTR>(m_strDefExt) : nullptr;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
}

CString CFileDialog::GetPathName() const { return m_szFileName; }

INT_PTR CFileDialog::DoModal() {
  CWnd *pOwner = AfxDialogOwner(m_pParentWnd, nullptr);
  m_ofn.hwndOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
  // An error of the dialog counts as a cancel too.
  return GetOpenFileNameA(&m_ofn) ? IDOK : IDCANCEL;
}

CString FolderOfPath(LPCSTR lpszPath) {
  LPCSTR pLast = nullptr;
  for (LPCSTR p = lpszPath; *p; p = CharNextA(p)) {
    if (*p == '\\' || *p == '/') pLast = p;
  }
  if (!pLast) return CString();
  // "C:\x" keeps its root's "\"; "\x" too.
  size_t nLength = pLast - lpszPath;
  // "C:\a.txt" gives length 2, made 3 for "C:\"; "C:\dir\a.txt" gives "C:\dir".
  if (nLength == 0 || (nLength == 2 && lpszPath[1] == ':')) nLength++;
  return CString(std::string(lpszPath, nLength).c_str());
}
