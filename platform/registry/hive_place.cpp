/*
 * Works out where the hive of a predefined root lives and which modes its directory and file get.
 * The environment is read anew on each call, so nothing is cached here. When no user directory can
 * be found, the place has an empty file name, while a key that is no known root gives no place at
 * all.
 */
#include "hive_place.h"

#include <cstdlib>

namespace tdreg {

namespace {

std::string envDir(const char *name) {
  const char *value = std::getenv(name);
  return value ? value : "";
}

std::string userDir() {
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directory rules ask.
  std::string config = envDir("XDG_CONFIG_HOME");
  if (!config.empty() && config[0] == '/') return config + "/tandrel";
  std::string home = envDir("HOME");
  return home.empty() ? "" : home + "/.config/tandrel";
}

HivePlace place(std::string dir, const char *name, mode_t dirMode, mode_t fileMode) {
  // Built before dir is moved from on the next line.
  std::string file = dir.empty() ? "" : dir + "/" + name;
  return {std::move(dir), std::move(file), dirMode, fileMode};
}

}  // namespace

std::optional<HivePlace> hivePlace(HKEY root) {
  if (root == HKEY_LOCAL_MACHINE) {
    std::string dir = envDir("TANDREL_MACHINE_DIR");
    return place(dir.empty() ? TANDREL_MACHINE_HIVE_DIR : dir, "machine.hive", 0755, 0644);
  }
  if (root == HKEY_CURRENT_USER) return place(userDir(), "user.hive", 0700, 0600);
  return std::nullopt;
}

}  // namespace tdreg
