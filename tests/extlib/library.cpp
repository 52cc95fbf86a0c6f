// SPDX-License-Identifier: MIT
#include "library.h"

#include <gtest/gtest.h>

#ifdef _WIN32
// Loads one built extension library by its full path and looks up its four functions, in a Windows
// and a dlopen variant. A failed load or lookup is recorded as a test failure rather than thrown,
// and leaves the function pointers null, so a caller asks Loaded() before calling through them.
std::string Library::PathOf(const std::string &name) {
  std::string upper = name;
  for (char &c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return std::string(TANDREL_BIN_DIR) + "/" + upper + ".DLL";
}

namespace {

// An export by its undecorated name, as any caller of a library looks it up.
template <class Function>
void Bind(HMODULE module, const char *name, Function &function) {
  // The step through void (*)() avoids the warning some compilers give when casting between unlike
  // function types.
  function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

Library::Library(const std::string &name) {
  handle_.Reset(LoadLibraryA(PathOf(name).c_str()));
  if (!handle_) {
    ADD_FAILURE() << "LoadLibraryA " << PathOf(name) << ": error " << GetLastError();
    return;
  }
  Bind(handle_.Get(), "TDDllGetVersion", getVersion);
  Bind(handle_.Get(), "TDDllGetAppCount", getAppCount);
  Bind(handle_.Get(), "TDDllGetAppInfo", getAppInfo);
  Bind(handle_.Get(), "TDDllGetAppType", getAppType);
  EXPECT_TRUE(getVersion && getAppCount && getAppInfo && getAppType) << name << " lacks an export";
}
#else
std::string Library::PathOf(const std::string &name) {
  return std::string(TANDREL_BIN_DIR) + "/" + name + ".so";
}

Library::Library(const std::string &name) {
  // RTLD_NOW makes an unresolved symbol fail here and not in a later call. RTLD_LOCAL keeps the
  // libraries' equally named exports out of the global scope.
  handle_.Reset(dlopen(PathOf(name).c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!handle_) {
    ADD_FAILURE() << dlerror();
    return;
  }
  getVersion = reinterpret_cast<TDDLLGETVERSION>(dlsym(handle_.Get(), "TDDllGetVersion"));
  getAppCount = reinterpret_cast<TDDLLGETAPPCOUNT>(dlsym(handle_.Get(), "TDDllGetAppCount"));
  getAppInfo = reinterpret_cast<TDDLLGETAPPINFO>(dlsym(handle_.Get(), "TDDllGetAppInfo"));
  getAppType = reinterpret_cast<TDDLLGETAPPTYPE>(dlsym(handle_.Get(), "TDDllGetAppType"));
  EXPECT_TRUE(getVersion && getAppCount && getAppInfo && getAppType) << name << " lacks an export";
}
#endif
