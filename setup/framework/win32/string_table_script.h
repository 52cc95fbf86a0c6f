// SPDX-License-Identifier: MIT
// A program's string tables, given as data, as a resource script's STRINGTABLE.
#pragma once

#include <cstdio>

#include "win_message.h"

// One STRINGTABLE for each language, the texts in UTF-8 (the script says so with its code page)
// escaped as the resource compiler reads them; false when the output fails.
bool AfxWriteStringTableScript(const TDResources &resources, FILE *out);
