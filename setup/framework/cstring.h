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
  // The NUL-terminated text, with room for at least nMinBufLength bytes; the text stays as it is.
  LPSTR GetBuffer(int nMinBufLength);

  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty(); }
  operator LPCSTR() const { return m_text.c_str(); }

 private:
  std::string m_text;
};
