// SPDX-License-Identifier: MIT
#include "qt_text.h"

#include "win_text.h"

// Converts through UTF-8 in both directions; a null text becomes an empty QString.
QString AfxToQString(LPCSTR text) {
  return QString::fromStdString(TDSystemToUtf8(text ? text : ""));
}

CString AfxFromQString(const QString &text) {
  return CString(TDUtf8ToSystem(text.toStdString()).c_str());
}
