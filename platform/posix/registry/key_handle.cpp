// SPDX-License-Identifier: MIT
#include "key_handle.h"

#include <mutex>
#include <unordered_map>

#include "key_tree.h"

namespace hivestore {

namespace {

// Keeps the table of open keys, where a handle is the address of its own key object.
// RegisterHandle adds an entry, FindHandle lends out a shared reference and ReleaseHandle drops
// the table's own, each under liveMutex; CallKey resolves a call's handle through FindHandle.
std::mutex liveMutex;
std::unordered_map<HKEY, std::shared_ptr<HKEY__>> live;

}  // namespace

bool IsRoot(HKEY key) { return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER; }

HivePlace RootHive(HKEY root, bool create) {
  auto place = HivePlaceOf(root);
  if (!place) Fail(ERROR_INVALID_HANDLE);
  if (place->problem != ERROR_SUCCESS) Fail(place->problem);
  if (place->file.empty()) Fail(create ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
  return *place;
}

HKEY RegisterHandle(std::unique_ptr<HKEY__> key) {
  std::shared_ptr<HKEY__> shared(std::move(key));
  HKEY handle = shared.get();
  std::lock_guard lock(liveMutex);
  live.emplace(handle, std::move(shared));
  return handle;
}

std::shared_ptr<HKEY__> FindHandle(HKEY key) {
  std::lock_guard lock(liveMutex);
  auto found = live.find(key);
  return found == live.end() ? nullptr : found->second;
}

bool ReleaseHandle(HKEY key) {
  std::shared_ptr<HKEY__> dropped;  // declared first, so that the key is freed after the unlock
  std::lock_guard lock(liveMutex);
  auto found = live.find(key);
  if (found == live.end()) return false;
  dropped = std::move(found->second);
  live.erase(found);
  return true;
}

CallKey::CallKey(HKEY key, REGSAM right) {
  if (IsRoot(key)) {
    // A root has no table entry: its key is built with exactly the right asked for, and with fresh
    // cursors, so an enumeration on a root counts its rows again at each call.
    key_ = std::make_shared<HKEY__>(HKEY__{RootHive(key, false), kTopKeyId, right, 0, {}, {}});
    return;
  }
  key_ = FindHandle(key);
  if (!key_) Fail(ERROR_INVALID_HANDLE);
  // Every requested bit must be held: access 1 with right 3 leaves 1, which is refused.
  if ((key_->access & right) != right) Fail(ERROR_ACCESS_DENIED);
}

}  // namespace hivestore
