// SPDX-License-Identifier: MIT
// Texts between the system code page of the program and Qt's Unicode.
#pragma once

#include <QString>

#include "cstring.h"

QString AfxToQString(LPCSTR text);
CString AfxFromQString(const QString &text);
