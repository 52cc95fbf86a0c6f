// SPDX-License-Identifier: MIT
// A program's string tables are resources of its own module.
#include "win_message.h"

HINSTANCE TDInstanceFromResources(const TDResources *) { return GetModuleHandleA(nullptr); }
