// SPDX-License-Identifier: MIT
// One built extension library, loaded by its full path for the life of a test.
#pragma once

#include <dlfcn.h>

#include <string>

#include "library_table.h"
#include "scoped_handle.h"
#include "tddll.h"

class Library {
 public:
  explicit Library(const std::string &name);  // one of kLibraries

  static std::string PathOf(const std::string &name);

  bool Loaded() const { return getAppType != nullptr; }

  TDDLLGETVERSION getVersion = nullptr;
  TDDLLGETAPPCOUNT getAppCount = nullptr;
  TDDLLGETAPPINFO getAppInfo = nullptr;
  TDDLLGETAPPTYPE getAppType = nullptr;

 private:
  ScopedHandle<PointerTraits<void *, dlclose>> handle_;
};

// Every built-in library, from the table of them.
inline const char *const kLibraries[] = {TANDREL_LIBRARY_FILES};
