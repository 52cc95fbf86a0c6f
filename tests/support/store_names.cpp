// SPDX-License-Identifier: MIT
#include "store_names.h"

#include <cstdio>

namespace tdtest {

// Puts the type number into the layout's format, with room for 31 characters.
std::string AppValueName(int type) {
  char name[32];
  std::snprintf(name, sizeof name, TANDREL_APP_VALUE_FORMAT, type);
  return name;
}

}  // namespace tdtest
