// Opening, creating, enumerating, deleting and closing keys.
#include "buffer_copy.h"
#include "hive_transaction.h"
#include "key_handle.h"
#include "key_tree.h"
#include "win_registry.h"

using namespace tdreg;

namespace {

// Where a subkey path starts: a root's top key, or the key of a live handle.
struct Base {
  std::string file;
  int64_t id;
  // A root gets KEY_ALL_ACCESS and so passes the KEY_CREATE_SUB_KEY check in RegCreateKeyExA; a
  // handle brings the rights it was opened with.
  REGSAM access;
  // Components between the top key and this one: opening "a\b" from a root gives a handle of depth
  // 2, and "c" from there one of depth 3.
  size_t depth;
  bool handle;
};

// Throws for a handle that isn't live, so it must be called inside guarded. The file name is held
// by value, and create matters only for a root.
Base baseOf(HKEY key, bool create) {
  if (isRoot(key)) return {rootHiveFile(key, create), kTopKeyId, KEY_ALL_ACCESS, 0, false};
  HKEY__ *h = findHandle(key);
  if (!h) fail(ERROR_INVALID_HANDLE);
  return {h->file, h->id, h->access, h->depth, true};
}

HKEY openHandle(const Base &base, int64_t id, REGSAM access, size_t depth) {
  return registerHandle(std::unique_ptr<HKEY__>(new HKEY__{base.file, id, access, depth, {}, {}}));
}

// Follows the path as far as it exists: the last key reached and how many components it took.
std::pair<int64_t, size_t> walk(Connection &db, const Base &base, const std::vector<std::string> &path) {
  // Also the top's row, so that even opening the top reads the hive.
  requireKey(db, base.id);
  int64_t id = base.id;
  size_t found = 0;
  // Stops at the first missing component. With path {a, b, c} and only a present, it returns a's
  // id and 1; an empty path returns the base itself and 0. Callers compare the count with
  // path.size() to learn whether the whole path exists.
  for (; found < path.size(); ++found) {
    auto child = findChild(db, id, path[found]);
    if (!child) break;
    id = *child;
  }
  return {id, found};
}

}  // namespace

LONG WINAPI RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  return guarded([&]() -> LONG {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Base base = baseOf(root, false);
    auto path = splitPath(subKey, base.depth);
    // Checked before the handle exists, so that a request for write rights fails at the open and
    // not at the first write.
    if (access & kWriteRights) requireWritable(base.file);
    Transaction t(base.file, false);
    auto [id, found] = walk(t.db(), base, path);
    if (found < path.size()) return ERROR_FILE_NOT_FOUND;
    *result = openHandle(base, id, access, base.depth + path.size());
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegCreateKeyExA(HKEY root, LPCSTR subKey, DWORD, LPSTR keyClass, DWORD, REGSAM access,
                            LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  return guarded([&]() -> LONG {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Base base = baseOf(root, true);
    auto path = splitPath(subKey, base.depth);
    if (access & kWriteRights) requireWritable(base.file);
    // A key that exists is opened without a change to the hive.
    std::pair<int64_t, size_t> reached;
    {
      // The block ends this reading transaction before the writing one below begins.
      Transaction look(base.file, false);
      reached = walk(look.db(), base, path);
    }
    bool created = reached.second < path.size();
    if (created) {
      // Needed only when something has to be added; a key that exists can be opened through a base
      // without this right.
      if (!(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
      requireWritable(base.file);
      Transaction t(base.file, true);
      // The path is walked again because another process may have added or deleted keys between
      // the two transactions, which would leave the first result out of date.
      auto [id, found] = walk(t.db(), base, path);
      // Each new key becomes the parent of the next, and all of them get the same class. For
      // "a\b\c" with only a present, b goes below a and c below b; the commit waits for the last.
      for (; found < path.size(); ++found) id = addChild(t.db(), id, path[found], keyClass ? keyClass : "");
      t.commit();
      reached.first = id;
    }
    *result = openHandle(base, reached.first, access, base.depth + path.size());
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPSTR keyClass, LPDWORD classSize, void *lastWriteTime) {
  return guarded([&]() -> LONG {
    // The class and the write time are not reported, so a caller that asks for them gets an error
    // instead of variables left unfilled.
    if (!name || !nameSize || reserved || keyClass || classSize || lastWriteTime) return ERROR_INVALID_PARAMETER;
    CallKey k(key, KEY_ENUMERATE_SUB_KEYS);
    Transaction t(k->file, false);
    requireKey(t.db(), k->id);
    auto child = childAt(t.db(), k->id, index, k->subkeys);
    // An index past the last subkey ends the enumeration, so a caller can count up from 0 until
    // ERROR_NO_MORE_ITEMS.
    return child ? copyName(*child, name, nameSize) : ERROR_NO_MORE_ITEMS;
  });
}

LONG WINAPI RegDeleteTreeA(HKEY key, LPCSTR subKey) {
  return guarded([&]() -> LONG {
    CallKey k(key, KEY_SET_VALUE);
    auto path = splitPath(subKey, k->depth);
    Transaction t(k->file, true);
    requireKey(t.db(), k->id);
    auto target = findKey(t.db(), k->id, path);
    if (!target) return ERROR_FILE_NOT_FOUND;
    // With an empty path the key behind the handle stays and only its contents go. With "a\b", b
    // goes together with all below it, and a stays.
    deleteTree(t.db(), *target, !path.empty());
    t.commit();
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegCloseKey(HKEY key) {
  // Roots are not handles from openHandle, so there is nothing to release.
  if (isRoot(key)) return ERROR_SUCCESS;
  return guarded([&]() -> LONG { return releaseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; });
}
