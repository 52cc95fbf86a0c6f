// An extension library as TDSETUP uses it: loaded for one choice of an extension, then freed.
#pragma once

#include <memory>

#include "win_loader.h"

struct LibraryFreer {
  void operator()(HMODULE hModule) const { FreeLibrary(hModule); }
};
// A library that is freed when it goes out of scope.
using ScopedLibrary = std::unique_ptr<HINSTANCE__, LibraryFreer>;

// The export of the library as a function of type F; NULL when it lacks it or was not loaded.
template <class F>
F GetExport(HMODULE hModule, LPCSTR lpszName) {
  // The round trip through a plain function pointer is how an export gets its real type.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(hModule, lpszName)));
}
