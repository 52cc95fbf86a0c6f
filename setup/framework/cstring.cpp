// SPDX-License-Identifier: MIT
#include "cstring.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "resources.h"
#include "win_message.h"

BOOL CString::LoadString(UINT nID) {
  // LoadStringA cuts to the buffer; grow it until the whole text fits.
  std::string buffer(256, '\0');
  for (;;) {
    int length =
        ::LoadStringA(AfxGetResourceHandle(), nID, buffer.data(), static_cast<int>(buffer.size()));
    if (length < static_cast<int>(buffer.size()) - 1) {
      m_text.assign(buffer.data(), static_cast<size_t>(length));
      return length > 0;
    }
    buffer.resize(buffer.size() * 2);
  }
}

void CString::Format(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  m_text = std::move(text);
}

CString &CString::operator+=(LPCSTR text) {
  m_text += text ? text : "";
  return *this;
}

LPSTR CString::GetBuffer(int nMinBufLength) {
  assert(nMinBufLength >= 0);
  // The string's own terminator is the buffer's last byte, so the whole buffer is the string's.
  if (nMinBufLength > GetLength()) m_text.resize(static_cast<size_t>(nMinBufLength), '\0');
  return m_text.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  assert(nNewLength <= GetLength());
  m_text.resize(nNewLength < 0 ? std::strlen(m_text.c_str()) : static_cast<size_t>(nNewLength));
}
