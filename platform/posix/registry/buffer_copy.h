// SPDX-License-Identifier: MIT
// Copying names and data into a caller's buffers, with the size rules of the registry calls.
#pragma once

#include <string>
#include <vector>

#include "win_types.h"

namespace hivestore {

// *size goes in as the buffer's size in bytes and comes out as the name's length without its NUL.
// A name that does not fit with its NUL gives ERROR_MORE_DATA and leaves buffer and size alone.
LONG CopyName(const std::string &name, LPSTR buffer, LPDWORD size);

// *size goes in as the buffer's size and comes out as the data's; data that does not fit gives
// ERROR_MORE_DATA and writes nothing; a null buffer asks the size only; a null size asks nothing.
LONG CopyData(const std::vector<BYTE> &data, LPBYTE buffer, LPDWORD size);

}  // namespace hivestore
