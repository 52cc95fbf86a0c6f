// SPDX-License-Identifier: MIT
// Key names as users write them: HKEY_LOCAL_MACHINE\... (HKLM\...) or HKEY_CURRENT_USER\...
// (HKCU\...).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win_registry.h"

namespace tdreg_tool {

struct KeyName {
  HKEY root;
  std::string path;  // below the root, components joined by one "\"; empty for the root itself
};

// The root is matched without regard to case; empty path components are dropped. nullopt when the
// text does not start with a root name.
std::optional<KeyName> ParseKeyName(std::string_view text);

// "HKEY_LOCAL_MACHINE\SOFTWARE\..." in full, as export writes it.
std::string FullName(const KeyName &key);

}  // namespace tdreg_tool
