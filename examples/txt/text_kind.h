// SPDX-License-Identifier: MIT
// Tells the kinds of text file apart by their first bytes.
#pragma once

#include <cstddef>

enum TextKind { kNotRead = 0, kUtf8 = 1, kUtf16 = 2, kShiftJis = 3, kPlain = 4 };

// 1: a UTF-8 byte order mark (EF BB BF), or no mark and bytes above 0x7F that are all well-formed
//    UTF-8 (a character cut off by the end of the bytes counts as well-formed);
// 2: a UTF-16 byte order mark (FF FE or FE FF);
// 3: no mark, not UTF-8, and the bytes read as Shift_JIS with at least one double-byte character;
// 4: anything else: plain ASCII, an empty file, or bytes that are neither.
TextKind ClassifyText(const unsigned char *bytes, size_t count);
