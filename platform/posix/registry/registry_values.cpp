// SPDX-License-Identifier: MIT
// Reading, writing, enumerating and deleting the values of a key.
#include "buffer_copy.h"
#include "hive_transaction.h"
#include "key_handle.h"
#include "key_tree.h"
#include "win_registry.h"

using namespace hivestore;

// The key is resolved inside Guarded, so a bad handle or a missing right thrown by CallKey comes
// back as a result code.
LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                             LPBYTE data, LPDWORD size) {
  return Guarded([&]() -> LONG {
    // Data may be left out, but a buffer without its size is refused because nothing would bound
    // the copy.
    if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
    std::string name = hivestore::ValueName(valueName);
    CallKey k(key, KEY_QUERY_VALUE);
    Transaction t(k->hive, false);
    RequireKey(t.Db(), k->id);
    auto value = FindValue(t.Db(), k->id, name);
    if (!value) return ERROR_FILE_NOT_FOUND;
    // Set before the copy, so the caller has the type whatever result CopyData gives.
    if (type) *type = value->type;
    return CopyData(value->data, data, size);
  });
}

LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE *data,
                           DWORD size) {
  return Guarded([&]() -> LONG {
    // Null data is accepted only with a size of zero, for a value without data.
    if (!data && size) return ERROR_INVALID_PARAMETER;
    std::string name = hivestore::ValueName(valueName);
    CallKey k(key, KEY_SET_VALUE);
    Transaction t(k->hive, true);
    RequireKey(t.Db(), k->id);
    PutValue(t.Db(), k->id, name, type, data, size);
    // A throw from RequireKey or PutValue goes straight to Guarded, so the commit is reached only
    // after the write went through.
    t.Commit();
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  return Guarded([&]() -> LONG {
    if (!name || !nameSize || reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    CallKey k(key, KEY_QUERY_VALUE);
    Transaction t(k->hive, false);
    RequireKey(t.Db(), k->id);
    // k->values belongs to the open key, so the position reached carries over to the next call on
    // the same live handle.
    auto value = ValueAt(t.Db(), k->id, index, k->values);
    if (!value) return ERROR_NO_MORE_ITEMS;
    // A name that cannot be copied ends the call here, with type, data and dataSize untouched.
    if (LONG rc = CopyName(value->name, name, nameSize); rc != ERROR_SUCCESS) return rc;
    if (type) *type = value->type;
    return CopyData(value->data, data, dataSize);
  });
}

LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName) {
  return Guarded([&]() -> LONG {
    std::string name = hivestore::ValueName(valueName);
    CallKey k(key, KEY_SET_VALUE);
    Transaction t(k->hive, true);
    RequireKey(t.Db(), k->id);
    // The commit runs whether or not a row was removed; a missing value is reported only
    // afterwards.
    bool removed = RemoveValue(t.Db(), k->id, name);
    t.Commit();
    return removed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}
