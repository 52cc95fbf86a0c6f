// SPDX-License-Identifier: MIT
#include <dlfcn.h>
#include <link.h>

#include <cstring>

#include "win_loader.h"

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  link_map *map = nullptr;
  if (!module || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name ||
      !*map->l_name) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  size_t length = strlen(map->l_name);
  if (length >= size) {
    // As Windows does: the text cut to the buffer, still terminated, and the buffer's size.
    if (size) {
      memcpy(fileName, map->l_name, size - 1);
      fileName[size - 1] = '\0';
    }
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  memcpy(fileName, map->l_name, length + 1);
  return static_cast<DWORD>(length);
}
