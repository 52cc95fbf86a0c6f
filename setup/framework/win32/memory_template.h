// SPDX-License-Identifier: MIT
// A dialog template as the dialog manager reads it: an in-memory DLGTEMPLATE.
#pragma once

#include <vector>

#include "../dialog_template.h"

// The template's styles, place, size, caption and controls in template order (which is the tab
// order), in the given face at the template's size; the texts as UTF-16, DWORD-aligned as the
// dialog manager requires.
std::vector<DWORD> MakeMemoryTemplate(const DialogTemplate &dialogTemplate, const char *fontFace);

// The face a dialog is shown in: the template's for a Japanese user, the system's dialog face
// ("MS Shell Dlg") for every other language, whose texts need no Japanese glyphs.
const char *DialogFace(const DialogTemplate &dialogTemplate, LANGID language);
