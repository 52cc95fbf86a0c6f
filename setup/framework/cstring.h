// SPDX-License-Identifier: MIT
// CString: a text in the system code page; its length counts bytes.
#pragma once

#include <string>

#include "win_types.h"

class CString {
 public:
  CString() = default;
  CString(LPCSTR text) : m_text(text ? text : "") {}

  // The string resource nID of the application; FALSE, leaving the text empty, when there is none.
  BOOL LoadString(UINT nID);
  void Format(LPCSTR format, ...) __attribute__((format(printf, 2, 3)));

  CString &operator+=(LPCSTR text);
  // The text as a buffer of at least nMinBufLength + 1 bytes that the caller may write; until
  // ReleaseBuffer, the length is the buffer's.
  LPSTR GetBuffer(int nMinBufLength);
  // Ends the use of the buffer: the length becomes nNewLength, or with -1 that of the
  // NUL-terminated text in the buffer.
  void ReleaseBuffer(int nNewLength = -1);

  // As strcmp: 0 when the texts are the same byte for byte.
  int Compare(LPCSTR text) const { return m_text.compare(text ? text : ""); }
  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty(); }
  operator LPCSTR() const { return m_text.c_str(); }

 private:
  std::string m_text;
};
