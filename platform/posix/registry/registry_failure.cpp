// SPDX-License-Identifier: MIT
#include "registry_failure.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "sqlite_db.h"
#include "win_registry.h"

namespace hivestore {

namespace {
// Holds one failure text per thread, so threads never overwrite each other's. FailCall builds the
// text from the call, its subject and the errno, stores it through NoteFailure and throws the code
// that FromErrno picks.
thread_local std::string lastFailure;
}

std::string TakeFailure() { return std::exchange(lastFailure, {}); }

void ClearFailure() { lastFailure.clear(); }

void NoteFailure(std::string text) { lastFailure = std::move(text); }

std::string SystemText(int err) {
  // The English text whatever the locale, as every other text of the store's callers.
  const char *described = strerrordesc_np(err);
  // strerrordesc_np gives null for an unknown number, so 9999 becomes "error 9999".
  std::string text = described ? described : "error " + std::to_string(err);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

LONG FromErrno(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ERROR_DISK_FULL;
    case ENOENT:
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_REGISTRY_IO_FAILED;
  }
}

void FailCall(const char *call, const std::string &subject, int err) {
  // Recorded first, as Fail does not return.
  NoteFailure(std::string(call) + " " + subject + ": " + SystemText(err));
  Fail(FromErrno(err));
}

}  // namespace hivestore

// The pointer reaches into this thread's own string, so the caller must copy the text before the
// thread's next registry call changes it.
LPCSTR WINAPI TDRegLastFailureText(void) { return hivestore::lastFailure.c_str(); }
