// SPDX-License-Identifier: MIT
// The user-interface font, chosen through fontconfig: the layer's own call, not a Windows one.
#pragma once

#include <string>

#include "win_message.h"

// The family of the UI font for the language: for Japanese the requested family when it is
// installed, else IPAPGothic, else the first proportional Japanese font that fontconfig sorts for
// sans-serif, else any Japanese font; for every other language fontconfig's match for sans-serif,
// the desktop's UI font. "" when fontconfig knows no font at all.
std::string TDUIFontFamily(LANGID language, const char *lpszRequested);
