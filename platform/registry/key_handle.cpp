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

bool isRoot(HKEY key) { return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER; }

std::string rootHiveFile(HKEY root, bool create) {
  auto place = hivePlace(root);
  if (!place) fail(ERROR_INVALID_HANDLE);
  if (place->problem != ERROR_SUCCESS) fail(place->problem);
  if (place->file.empty()) fail(create ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
  if (create && !pathExists(place->file)) {
    if (!mayCreateHive(place->file)) fail(ERROR_ACCESS_DENIED);
    createHive(*place);
  }
  return place->file;
}

HKEY registerHandle(std::unique_ptr<HKEY__> key) {
  std::lock_guard lock(liveMutex);
  live.insert(key.get());
  return key.release();
}

HKEY__ *findHandle(HKEY key) {
  std::lock_guard lock(liveMutex);
  return live.count(key) ? key : nullptr;
}

bool releaseHandle(HKEY key) {
  std::unique_ptr<HKEY__> owned;
  {
    std::lock_guard lock(liveMutex);
    if (!live.erase(key)) return false;
    owned.reset(key);
  }
  return true;
}

CallKey::CallKey(HKEY key, REGSAM right) {
  if (isRoot(key)) {
    std::string file = rootHiveFile(key, false);
    root_.reset(new HKEY__{file, kTopKeyId, right, 0, {}, {}});
    key_ = root_.get();
    return;
  }
  key_ = findHandle(key);
  if (!key_) fail(ERROR_INVALID_HANDLE);
  if ((key_->access & right) != right) fail(ERROR_ACCESS_DENIED);
}

}  // namespace tdreg
