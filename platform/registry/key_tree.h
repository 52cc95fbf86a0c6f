// Keys and values as rows of a hive; every function runs inside the caller's transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sqlite_db.h"

namespace tdreg {

// The top key of every hive.
inline constexpr int64_t kTopKeyId = 1;

// The components of a subkey path; empty components ("a\\b", a leading or trailing "\") are
// skipped, so "" and "\" name the key itself.
std::vector<std::string> splitPath(const char *subKey);

// Throws ERROR_KEY_DELETED when the key is gone.
void requireKey(Connection &c, int64_t id);

std::optional<int64_t> findChild(Connection &c, int64_t parent, const std::string &name);
std::optional<int64_t> findKey(Connection &c, int64_t from, const std::vector<std::string> &path);
int64_t addChild(Connection &c, int64_t parent, const std::string &name, const std::string &keyClass);
// The name of the subkey at an index, in creation order.
std::optional<std::string> childAt(Connection &c, int64_t parent, DWORD index);
// Deletes the values and subkeys below a key, and the key itself when withKey.
void deleteTree(Connection &c, int64_t id, bool withKey);

struct StoredValue {
  std::string name;
  DWORD type;
  std::vector<BYTE> data;
};

std::optional<StoredValue> findValue(Connection &c, int64_t key, const std::string &name);
// The value at an index, in creation order.
std::optional<StoredValue> valueAt(Connection &c, int64_t key, DWORD index);
// Creates the value or replaces its type and data; a replaced value keeps its name and place.
void putValue(Connection &c, int64_t key, const std::string &name, DWORD type, const BYTE *data, DWORD size);
// False when there was no such value.
bool removeValue(Connection &c, int64_t key, const std::string &name);

}  // namespace tdreg
