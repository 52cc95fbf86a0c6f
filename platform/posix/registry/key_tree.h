// SPDX-License-Identifier: MIT
// Keys and values as rows of a hive; every function runs inside the caller's transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sqlite_db.h"

namespace hivestore {

// The top key of every hive.
inline constexpr int64_t kTopKeyId = 1;

// The registry's limits, in bytes: a key name, a value name, and the levels below a hive's top.
inline constexpr size_t kMaxKeyName = 255;
inline constexpr size_t kMaxValueName = 16383;
inline constexpr size_t kMaxKeyDepth = 512;

// The components of a subkey path below a key at depth `from`; empty components ("a\\b", a
// leading or trailing "\") are skipped, so "" and "\" name the key itself. A component
// longer than kMaxKeyName, or a path reaching below kMaxKeyDepth, throws ERROR_INVALID_PARAMETER.
std::vector<std::string> SplitPath(const char *subKey, size_t from);

// A value name (null: the unnamed value); one longer than kMaxValueName throws
// ERROR_INVALID_PARAMETER.
std::string ValueName(const char *name);

// What names compare by: the name with its single-byte letters in upper case, in the code page
// of the process. The second byte of a double-byte character is never folded.
std::string FoldName(const std::string &name);

// Throws ERROR_KEY_DELETED when the key is gone.
void RequireKey(Connection &c, int64_t id);

std::optional<int64_t> FindChild(Connection &c, int64_t parent, const std::string &name);
std::optional<int64_t> FindKey(Connection &c, int64_t from, const std::vector<std::string> &path);
int64_t AddChild(Connection &c, int64_t parent, const std::string &name,
                 const std::string &keyClass);
// Where an enumeration by index stands, so that index n + 1 follows on from n without counting
// rows again: the index and row id of the last row it gave.
struct EnumCursor {
  DWORD index = 0;
  int64_t id = -1;  // none yet
};

// The name of the subkey at an index, in creation order.
std::optional<std::string> ChildAt(Connection &c, int64_t parent, DWORD index, EnumCursor &cursor);
// Deletes the values and subkeys below a key, and the key itself when withKey.
void DeleteTree(Connection &c, int64_t id, bool withKey);

struct StoredValue {
  std::string name;
  DWORD type;
  std::vector<BYTE> data;
};

std::optional<StoredValue> FindValue(Connection &c, int64_t key, const std::string &name);
// The value at an index, in creation order.
std::optional<StoredValue> ValueAt(Connection &c, int64_t key, DWORD index, EnumCursor &cursor);
// Creates the value or replaces its type and data; a replaced value keeps its name and place.
void PutValue(Connection &c, int64_t key, const std::string &name, DWORD type, const BYTE *data,
              DWORD size);
// False when there was no such value.
bool RemoveValue(Connection &c, int64_t key, const std::string &name);

}  // namespace hivestore
