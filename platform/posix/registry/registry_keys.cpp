// SPDX-License-Identifier: MIT
// Opening, creating, enumerating, deleting and closing keys.
#include "buffer_copy.h"
#include "hive_access.h"
#include "hive_transaction.h"
#include "key_handle.h"
#include "key_tree.h"
#include "win_registry.h"

using namespace hivestore;

namespace {

// Where a subkey path starts: a root's top key, or the key of a live handle.
struct Base {
  HivePlace hive;
  int64_t id;
  REGSAM access;
  size_t depth;
  bool handle;
};

Base BaseOf(HKEY key, bool create) {
  if (IsRoot(key)) return {RootHive(key, create), kTopKeyId, KEY_ALL_ACCESS, 0, false};
  std::shared_ptr<HKEY__> h = FindHandle(key);
  if (!h) Fail(ERROR_INVALID_HANDLE);
  return {h->hive, h->id, h->access, h->depth, true};
}

HKEY OpenHandle(const Base &base, int64_t id, REGSAM access, size_t depth) {
  return RegisterHandle(std::unique_ptr<HKEY__>(new HKEY__{base.hive, id, access, depth, {}, {}}));
}

// Follows the path as far as it exists: the last key reached and how many components it took.
std::pair<int64_t, size_t> Walk(Connection &db, const Base &base,
                                const std::vector<std::string> &path) {
  // Also the top's row, so that even opening the top reads the hive.
  RequireKey(db, base.id);
  int64_t id = base.id;
  size_t found = 0;
  for (; found < path.size(); ++found) {
    auto child = FindChild(db, id, path[found]);
    if (!child) break;
    id = *child;
  }
  return {id, found};
}

}  // namespace

LONG WINAPI RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  return Guarded([&]() -> LONG {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Base base = BaseOf(root, false);
    auto path = SplitPath(subKey, base.depth);
    if (access & kWriteRights) RequireWritable(base.hive.file, false);
    Transaction t(base.hive, false);
    auto [id, found] = Walk(t.Db(), base, path);
    if (found < path.size()) return ERROR_FILE_NOT_FOUND;
    *result = OpenHandle(base, id, access, base.depth + path.size());
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegCreateKeyExA(HKEY root, LPCSTR subKey, DWORD, LPSTR keyClass, DWORD, REGSAM access,
                            LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  return Guarded([&]() -> LONG {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Base base = BaseOf(root, true);
    auto path = SplitPath(subKey, base.depth);
    // A missing hive is created by the change that creates the key (or, for the top, by one of
    // its own).
    const bool exists = base.handle || PathExists(base.hive.file);
    if (access & kWriteRights) RequireWritable(base.hive.file, !exists);
    // A key that exists is opened without a change to the hive.
    std::pair<int64_t, size_t> reached{base.id, 0};
    if (exists) {
      Transaction look(base.hive, false);
      reached = Walk(look.Db(), base, path);
    }
    bool created = reached.second < path.size();
    if (created || !exists) {
      if (!(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
      Transaction t(base.hive, true, !exists);
      // What the change finds is what counts (a batch may hold the hive, or the key, unwritten).
      auto [id, found] = Walk(t.Db(), base, path);
      created = found < path.size();
      for (; found < path.size(); ++found)
        id = AddChild(t.Db(), id, path[found], keyClass ? keyClass : "");
      t.Commit();
      reached.first = id;
    }
    *result = OpenHandle(base, reached.first, access, base.depth + path.size());
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPSTR keyClass, LPDWORD classSize, void *lastWriteTime) {
  return Guarded([&]() -> LONG {
    if (!name || !nameSize || reserved || keyClass || classSize || lastWriteTime)
      return ERROR_INVALID_PARAMETER;
    CallKey k(key, KEY_ENUMERATE_SUB_KEYS);
    Transaction t(k->hive, false);
    RequireKey(t.Db(), k->id);
    auto child = ChildAt(t.Db(), k->id, index, k->subkeys);
    return child ? CopyName(*child, name, nameSize) : ERROR_NO_MORE_ITEMS;
  });
}

LONG WINAPI RegDeleteTreeA(HKEY key, LPCSTR subKey) {
  return Guarded([&]() -> LONG {
    CallKey k(key, KEY_SET_VALUE);
    auto path = SplitPath(subKey, k->depth);
    Transaction t(k->hive, true);
    RequireKey(t.Db(), k->id);
    auto target = FindKey(t.Db(), k->id, path);
    if (!target) return ERROR_FILE_NOT_FOUND;
    DeleteTree(t.Db(), *target, !path.empty());
    t.Commit();
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegCloseKey(HKEY key) {
  if (IsRoot(key)) return ERROR_SUCCESS;
  return Guarded(
      [&]() -> LONG { return ReleaseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; });
}
