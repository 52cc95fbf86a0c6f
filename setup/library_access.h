// SPDX-License-Identifier: MIT
// An extension library as TDSETUP uses it: loaded for one choice of an extension, then freed.
#pragma once

#include <vector>

#include "tddll.h"
#include "win_loader.h"

// The most types a library may report, the most rows a list box holds; the system's own libraries
// have 2. A count above it is a faulty library's, and would keep the dialog listing for ever.
#define MAX_APP_COUNT TDDLL_MAX_APP_COUNT

// The export of the library as a function of type F; NULL when it lacks it or was not loaded.
template <class F>
F GetExport(HMODULE hModule, LPCSTR lpszName) {
  // The round trip through a plain function pointer is how an export gets its real type.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(hModule, lpszName)));
}

// The buffer that a library writes its descriptions into: empty at first and not cleared between
// calls. It has room for what a faulty library writes beyond the 256 bytes a description may take,
// and Text() ends it within those 256 bytes, so that an unterminated description is cut, not read
// beyond.
class DescriptionBuffer {
 public:
  DescriptionBuffer() : buffer_(kDescriptionRoom, '\0') {}
  char *Data() { return buffer_.data(); }
  LPCSTR Text() {
    buffer_[TDDLL_DESCRIPTION_SIZE - 1] = '\0';
    return buffer_.data();
  }

 private:
  // Room for an overrun many times the 4096 bytes met in a faulty library.
  static constexpr size_t kDescriptionRoom = 65536;
  std::vector<char> buffer_;
};
