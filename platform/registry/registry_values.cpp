// Reading, writing, enumerating and deleting the values of a key.
#include "buffer_copy.h"
#include "key_handle.h"
#include "key_tree.h"
#include "win_registry.h"

using namespace tdreg;

namespace {

std::string nameOf(LPCSTR valueName) { return valueName ? valueName : ""; }

}  // namespace

LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                             LPDWORD size) {
  return guarded([&]() -> LONG {
    if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
    CallKey k(key, KEY_QUERY_VALUE);
    Transaction t(*k->db, false);
    requireKey(*k->db, k->id);
    auto value = findValue(*k->db, k->id, nameOf(valueName));
    t.commit();
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->type;
    return copyData(value->data, data, size);
  });
}

LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE *data, DWORD size) {
  return guarded([&]() -> LONG {
    if (!data && size) return ERROR_INVALID_PARAMETER;
    CallKey k(key, KEY_SET_VALUE);
    Transaction t(*k->db, true);
    requireKey(*k->db, k->id);
    putValue(*k->db, k->id, nameOf(valueName), type, data, size);
    t.commit();
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  return guarded([&]() -> LONG {
    if (!name || !nameSize || reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    CallKey k(key, KEY_QUERY_VALUE);
    Transaction t(*k->db, false);
    requireKey(*k->db, k->id);
    auto value = valueAt(*k->db, k->id, index);
    t.commit();
    if (!value) return ERROR_NO_MORE_ITEMS;
    if (LONG rc = copyName(value->name, name, nameSize); rc != ERROR_SUCCESS) return rc;
    if (type) *type = value->type;
    return copyData(value->data, data, dataSize);
  });
}

LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName) {
  return guarded([&]() -> LONG {
    CallKey k(key, KEY_SET_VALUE);
    Transaction t(*k->db, true);
    requireKey(*k->db, k->id);
    bool removed = removeValue(*k->db, k->id, nameOf(valueName));
    t.commit();
    return removed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}
