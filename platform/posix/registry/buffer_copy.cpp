// SPDX-License-Identifier: MIT
#include "buffer_copy.h"

#include <cstring>

namespace hivestore {

// Copies registry names and data out to callers, checking the room before writing to a buffer.
LONG CopyName(const std::string &name, LPSTR buffer, LPDWORD size) {
  if (!buffer || !size) return ERROR_INVALID_PARAMETER;
  // A name of 5 bytes needs a size of 6, yet returns 5.
  if (name.size() + 1 > *size) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

LONG CopyData(const std::vector<BYTE> &data, LPBYTE buffer, LPDWORD size) {
  if (!size) return buffer ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  // Saved first, because *size becomes the needed length even when ERROR_MORE_DATA follows.
  DWORD room = *size;
  *size = static_cast<DWORD>(data.size());
  if (!buffer) return ERROR_SUCCESS;
  if (data.size() > room) return ERROR_MORE_DATA;
  if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
  return ERROR_SUCCESS;
}

}  // namespace hivestore
