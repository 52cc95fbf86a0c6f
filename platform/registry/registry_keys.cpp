// Opening, creating, enumerating, deleting and closing keys.
#include "buffer_copy.h"
#include "key_handle.h"
#include "key_tree.h"
#include "win_registry.h"

using namespace tdreg;

namespace {

// Where a subkey path starts: a root's top key, or the key of a live handle.
struct Base {
  std::string file;
  int64_t id;
  REGSAM access;
  bool handle;
};

Base baseOf(HKEY key, bool create) {
  if (isRoot(key)) return {rootHiveFile(key, create), kTopKeyId, KEY_ALL_ACCESS, false};
  HKEY__ *h = findHandle(key);
  if (!h) fail(ERROR_INVALID_HANDLE);
  return {h->file, h->id, h->access, true};
}

HKEY openHandle(std::unique_ptr<Connection> db, const Base &base, int64_t id, REGSAM access) {
  return registerHandle(std::unique_ptr<HKEY__>(new HKEY__{std::move(db), base.file, id, access}));
}

}  // namespace

LONG WINAPI RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  return guarded([&]() -> LONG {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Base base = baseOf(root, false);
    auto db = connectHive(base.file, access);
    Transaction t(*db, false);
    if (base.handle) requireKey(*db, base.id);
    auto id = findKey(*db, base.id, splitPath(subKey));
    if (!id) return ERROR_FILE_NOT_FOUND;
    t.commit();
    *result = openHandle(std::move(db), base, *id, access);
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegCreateKeyExA(HKEY root, LPCSTR subKey, DWORD, LPSTR keyClass, DWORD, REGSAM access,
                            LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  return guarded([&]() -> LONG {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Base base = baseOf(root, true);
    auto db = connectHive(base.file, access);
    Transaction t(*db, db->writable());
    if (base.handle) requireKey(*db, base.id);
    int64_t id = base.id;
    bool created = false;
    for (const auto &name : splitPath(subKey)) {
      auto child = created ? std::nullopt : findChild(*db, id, name);
      if (child) {
        id = *child;
        continue;
      }
      if (!db->writable() || !(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
      id = addChild(*db, id, name, keyClass ? keyClass : "");
      created = true;
    }
    t.commit();
    *result = openHandle(std::move(db), base, id, access);
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPSTR keyClass, LPDWORD classSize, void *lastWriteTime) {
  return guarded([&]() -> LONG {
    if (!name || !nameSize || reserved || keyClass || classSize || lastWriteTime) return ERROR_INVALID_PARAMETER;
    CallKey k(key, KEY_ENUMERATE_SUB_KEYS);
    Transaction t(*k->db, false);
    requireKey(*k->db, k->id);
    auto child = childAt(*k->db, k->id, index);
    t.commit();
    return child ? copyName(*child, name, nameSize) : ERROR_NO_MORE_ITEMS;
  });
}

LONG WINAPI RegDeleteTreeA(HKEY key, LPCSTR subKey) {
  return guarded([&]() -> LONG {
    CallKey k(key, KEY_SET_VALUE);
    Transaction t(*k->db, true);
    requireKey(*k->db, k->id);
    auto path = splitPath(subKey);
    auto target = findKey(*k->db, k->id, path);
    if (!target) return ERROR_FILE_NOT_FOUND;
    deleteTree(*k->db, *target, !path.empty());
    t.commit();
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegCloseKey(HKEY key) {
  if (isRoot(key)) return ERROR_SUCCESS;
  return guarded([&]() -> LONG { return releaseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; });
}
