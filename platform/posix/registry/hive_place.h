// SPDX-License-Identifier: MIT
// Where each hive lives and with which modes its files are made.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "win_registry.h"

namespace hivestore {

struct HivePlace {
  std::string dir;   // empty when the environment names no place (no HOME)
  std::string file;  // dir + "/machine.hive" or "/user.hive"
  mode_t dirMode;    // for directories the registry creates
  mode_t fileMode;   // for the hive file, whatever the umask
  LONG problem;      // ERROR_BAD_PATHNAME when the environment names a relative directory
};

// The place of a predefined root's hive, read from the environment now; nullopt for any other
// handle.
std::optional<HivePlace> HivePlaceOf(HKEY root);

}  // namespace hivestore
