// SPDX-License-Identifier: MIT
// A throwaway store for a test: where its two hives live, pointing this process or a started
// program at it (Linux), and rows written and read in the test's own process as TDSETUP writes
// them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run_program.h"
#include "store_names.h"
#include "win_registry.h"

namespace tdtest {

#ifndef _WIN32
// The machine hive lives in machineDir (TANDREL_MACHINE_DIR), the user hive below configHome
// (XDG_CONFIG_HOME).
struct StoreDirs {
  std::string machineDir;
  std::string configHome;

  // Points this process's registry calls at the store.
  void UseInThisProcess() const;
  // Options that point a started program at the store.
  RunOptions ProgramOptions() const;
  // Marks the root's hive, which must exist, as made by a newer version of Tandrel: a higher
  // schema version.
  void MakeHiveNewer(HKEY root) const;
};

// Points this process's registry calls back at the store of the user who runs the test.
void LeaveStore();
#endif

// The key (and any missing keys above it), of class "REG_SZ"; fails the test when it cannot.
void CreateKey(HKEY root, const std::string &path);
void WriteValue(HKEY root, const std::string &path, const std::string &name, DWORD type,
                const std::string &bytes);
// A REG_SZ with its NUL, in a key created as CreateKey does.
void WriteText(HKEY root, const std::string &path, const std::string &name,
               const std::string &text);

bool KeyExists(HKEY root, const std::string &path);

struct StoredValue {
  DWORD type;
  std::string bytes;  // the data as stored, NUL included
};
std::optional<StoredValue> ReadValue(HKEY root, const std::string &path, const std::string &name);
// The key's value names in enumeration order; none when it cannot be opened.
std::vector<std::string> ValueNames(HKEY root, const std::string &path);

}  // namespace tdtest
