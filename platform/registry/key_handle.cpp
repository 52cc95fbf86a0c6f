/*
 * Keeps the set of live key handles and resolves the key that a call works on. RegisterHandle
 * passes ownership of a key to the set and ReleaseHandle takes it back, both under one mutex.
 * Predefined roots bypass the set: CallKey builds a temporary key for them from RootHiveFile and
 * owns it for its own lifetime.
 */
#include "key_handle.h"

#include <mutex>
#include <unordered_set>

#include "hive_access.h"
#include "hive_file.h"
#include "key_tree.h"

namespace tdreg {

namespace {

std::mutex liveMutex;
std::unordered_set<HKEY__ *> live;

}  // namespace

bool IsRoot(HKEY key) { return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER; }

std::string RootHiveFile(HKEY root, bool create) {
  auto place = HivePlaceOf(root);
  if (!place) Fail(ERROR_INVALID_HANDLE);
  if (place->problem != ERROR_SUCCESS) Fail(place->problem);
  if (place->file.empty()) Fail(create ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
  if (create && !PathExists(place->file)) {
    if (!MayCreateHive(place->file)) Fail(ERROR_ACCESS_DENIED);
    CreateHive(*place);
  }
  return place->file;
}

HKEY RegisterHandle(std::unique_ptr<HKEY__> key) {
  std::lock_guard lock(liveMutex);
  live.insert(key.get());
  return key.release();
}

HKEY__ *FindHandle(HKEY key) {
  std::lock_guard lock(liveMutex);
  return live.count(key) ? key : nullptr;
}

bool ReleaseHandle(HKEY key) {
  std::unique_ptr<HKEY__> owned;
  {
    std::lock_guard lock(liveMutex);
    if (!live.erase(key)) return false;
    // Ownership is taken under the lock, but the key is deleted when owned goes out of scope,
    // after the lock is released.
    owned.reset(key);
  }
  return true;
}

CallKey::CallKey(HKEY key, REGSAM right) {
  if (IsRoot(key)) {
    std::string file = RootHiveFile(key, false);
    root_.reset(new HKEY__{file, kTopKeyId, right, 0, {}, {}});
    key_ = root_.get();
    return;
  }
  key_ = FindHandle(key);
  if (!key_) Fail(ERROR_INVALID_HANDLE);
  if ((key_->access & right) != right) Fail(ERROR_ACCESS_DENIED);
}

}  // namespace tdreg
