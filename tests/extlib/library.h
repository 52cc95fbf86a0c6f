// SPDX-License-Identifier: MIT
// One built extension library, loaded by its full path for the life of a test.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <ostream>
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
#ifdef _WIN32
  ScopedHandle<PointerTraits<HMODULE, FreeLibrary>> handle_;
#else
  ScopedHandle<PointerTraits<void *, dlclose>> handle_;
#endif
};

// Every built-in library, from the table of them.
inline const char *const kLibraries[] = {TANDREL_LIBRARY_FILES};

// What each library gives and carries.
struct LibraryValues {
  const char *library;
  const char *type1;
  const char *type2;
  const char *fileVersion;
  const char *fileDescription;
};

inline void PrintTo(const LibraryValues &v, std::ostream *os) { *os << v.library; }

inline const LibraryValues kLibraryValues[] = {
    {"tddlldoc", "Microsoft Word Document File", "Plain Text File", "1.0.2.6",
     "Zoradev EZE Darovuv"},
    {"tddlljpg", "Standard Encoded File", "Progressive Encoded File", "1.0.1.2",
     "Vurudaz OZA Virezir"},
    {"tddllpic", "X68K PIC File", "Macintosh PICT File", "1.0.2.3", "Dedorad ARI Dozedar"},
};
