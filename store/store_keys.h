// SPDX-License-Identifier: MIT
// The paths of the store's keys, formed from its layout.
#pragma once

#include <string>

#include "store_layout.h"
#include "win_registry.h"

// The path of the extension's key under the root: the user's own choices under HKEY_CURRENT_USER,
// everyone's defaults under HKEY_LOCAL_MACHINE.
std::string ExtensionKeyPath(HKEY hRoot, LPCSTR lpszExtension);
