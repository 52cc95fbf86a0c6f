// Key handles: what an open key holds, the table of live handles, and how a call finds its key.
#pragma once

#include <memory>
#include <string>

#include "sqlite_db.h"
#include "win_registry.h"

// An open key: its own connection to the hive, the key's row and the rights it was opened with.
struct HKEY__ {
  std::unique_ptr<tdreg::Connection> db;
  std::string file;
  int64_t id;
  REGSAM access;
};

namespace tdreg {

// The rights that need a hive the user may write.
inline constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

bool isRoot(HKEY key);

// The hive file of a predefined root; with create, a missing hive is created first.
std::string rootHiveFile(HKEY root, bool create);

// Connects to an existing hive after checking that it is ours and that the user may read it (and,
// for write rights, write it). The connection writes whenever the user may write, so that any
// reader can roll back a journal that a writer dying mid-call left behind.
std::unique_ptr<Connection> connectHive(const std::string &file, REGSAM access);

HKEY registerHandle(std::unique_ptr<HKEY__> key);
// The live handle, or null for anything that is not one.
HKEY__ *findHandle(HKEY key);
// Closes a live handle; false for anything that is not one.
bool releaseHandle(HKEY key);

// The key that a value or enumeration call works on: a live handle holding the right, or a root's
// top key opened for this call alone. Throws ERROR_INVALID_HANDLE or ERROR_ACCESS_DENIED.
class CallKey {
 public:
  CallKey(HKEY key, REGSAM right);
  HKEY__ *operator->() const { return key_; }

 private:
  std::unique_ptr<HKEY__> root_;
  HKEY__ *key_;
};

}  // namespace tdreg
