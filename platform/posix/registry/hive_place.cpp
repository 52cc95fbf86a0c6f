// SPDX-License-Identifier: MIT
#include "hive_place.h"

#include <cstdlib>

namespace hivestore {

namespace {

std::string EnvDir(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

bool IsAbsolute(const std::string &dir) { return !dir.empty() && dir[0] == '/'; }

std::string UserDir() {
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directory rules ask.
  std::string config = EnvDir("XDG_CONFIG_HOME");
  if (IsAbsolute(config)) return config + "/tandrel";
  std::string home = EnvDir("HOME");
  return home.empty() ? "" : home + "/.config/tandrel";
}

// A relative directory would put the hive wherever the program was started: refused.
HivePlace Place(std::string dir, const char *name, mode_t dirMode, mode_t fileMode) {
  std::string file = dir.empty() ? "" : dir + "/" + name;
  LONG problem = dir.empty() || IsAbsolute(dir) ? ERROR_SUCCESS : ERROR_BAD_PATHNAME;
  return {std::move(dir), std::move(file), dirMode, fileMode, problem};
}

}  // namespace

std::optional<HivePlace> HivePlaceOf(HKEY root) {
  if (root == HKEY_LOCAL_MACHINE) {
    std::string dir = EnvDir("TANDREL_MACHINE_DIR");
    return Place(dir.empty() ? TANDREL_MACHINE_HIVE_DIR : dir, "machine.hive", 0755, 0644);
  }
  if (root == HKEY_CURRENT_USER) return Place(UserDir(), "user.hive", 0700, 0600);
  return std::nullopt;
}

}  // namespace hivestore
