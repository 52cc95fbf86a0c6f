// SPDX-License-Identifier: MIT
// Key handles: what an open key holds, the table of live handles, and how a call finds its key.
#pragma once

#include <memory>
#include <string>

#include "hive_place.h"
#include "key_tree.h"
#include "sqlite_db.h"
#include "win_registry.h"

// An open key: its hive, the key's row, the rights it was opened with and its depth below the
// hive's top. It holds no connection: the hive's read connection is shared (hive_transaction).
struct HKEY__ {
  hivestore::HivePlace hive;
  int64_t id;
  REGSAM access;
  size_t depth;
  hivestore::EnumCursor subkeys, values;
};

namespace hivestore {

// The rights that need a hive the user may write.
inline constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

bool IsRoot(HKEY key);

// The hive of a predefined root. Without create, a root whose environment names no place gives
// ERROR_FILE_NOT_FOUND; with create, ERROR_PATH_NOT_FOUND.
HivePlace RootHive(HKEY root, bool create);

// A handle may be used and closed from any thread: a call that is running when another thread
// closes its handle finishes on the key it found.
HKEY RegisterHandle(std::unique_ptr<HKEY__> key);
// The key of a live handle, kept alive while the caller holds it; null for anything that is not
// one.
std::shared_ptr<HKEY__> FindHandle(HKEY key);
// Closes a live handle: the table drops its reference; false for anything that is not one.
bool ReleaseHandle(HKEY key);

// The key that a value or enumeration call works on: a live handle holding the right, or a root's
// top key opened for this call alone. Throws ERROR_INVALID_HANDLE or ERROR_ACCESS_DENIED.
class CallKey {
 public:
  CallKey(HKEY key, REGSAM right);
  HKEY__ *operator->() const { return key_.get(); }

 private:
  std::shared_ptr<HKEY__> key_;
};

}  // namespace hivestore
