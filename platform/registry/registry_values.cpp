// Reading, writing, enumerating and deleting the values of a key.
#include "buffer_copy.h"
#include "hive_transaction.h"
#include "key_handle.h"
#include "key_tree.h"
#include "win_registry.h"

using namespace tdreg;

// Carries out the calls on a key's values, all in the same pattern: check the arguments, take the
// key with the right that the call needs, open a transaction on its hive and make sure the key
// still exists. Errors thrown on the way become result codes in guarded. The two calls that change
// the hive must reach commit for the change to last.
LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                             LPDWORD size) {
  return guarded([&]() -> LONG {
    if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
    std::string name = tdreg::valueName(valueName);
    CallKey k(key, KEY_QUERY_VALUE);
    Transaction t(k->file, false);
    requireKey(t.db(), k->id);
    auto value = findValue(t.db(), k->id, name);
    if (!value) return ERROR_FILE_NOT_FOUND;
    // Set before the data is copied, so the caller learns the type whatever copyData returns.
    if (type) *type = value->type;
    return copyData(value->data, data, size);
  });
}

LONG WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE *data, DWORD size) {
  return guarded([&]() -> LONG {
    // Null data is accepted with size 0, which stores an empty value.
    if (!data && size) return ERROR_INVALID_PARAMETER;
    std::string name = tdreg::valueName(valueName);
    CallKey k(key, KEY_SET_VALUE);
    Transaction t(k->file, true);
    requireKey(t.db(), k->id);
    putValue(t.db(), k->id, name, type, data, size);
    t.commit();
    return ERROR_SUCCESS;
  });
}

LONG WINAPI RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  return guarded([&]() -> LONG {
    if (!name || !nameSize || reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    CallKey k(key, KEY_QUERY_VALUE);
    Transaction t(k->file, false);
    requireKey(t.db(), k->id);
    auto value = valueAt(t.db(), k->id, index, k->values);
    if (!value) return ERROR_NO_MORE_ITEMS;
    // A name that can't be copied ends the call here, before type and data are touched.
    if (LONG rc = copyName(value->name, name, nameSize); rc != ERROR_SUCCESS) return rc;
    if (type) *type = value->type;
    return copyData(value->data, data, dataSize);
  });
}

LONG WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName) {
  return guarded([&]() -> LONG {
    std::string name = tdreg::valueName(valueName);
    CallKey k(key, KEY_SET_VALUE);
    Transaction t(k->file, true);
    requireKey(t.db(), k->id);
    // The result is kept until after the commit, which also runs when nothing was removed.
    bool removed = removeValue(t.db(), k->id, name);
    t.commit();
    return removed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}
