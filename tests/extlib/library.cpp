// SPDX-License-Identifier: MIT
#include "library.h"

#include <gtest/gtest.h>

std::string Library::PathOf(const std::string &name) {
  return std::string(TANDREL_BIN_DIR) + "/" + name + ".so";
}

Library::Library(const std::string &name) {
  // RTLD_NOW makes an unresolved symbol fail here rather than at a later call; RTLD_LOCAL keeps
  // the equally named exports of several libraries apart.
  handle_.Reset(dlopen(PathOf(name).c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!handle_) {
    ADD_FAILURE() << dlerror();
    // The function pointers stay null, which Loaded() reports as false.
    return;
  }
  getVersion = reinterpret_cast<TDDLLGETVERSION>(dlsym(handle_.Get(), "TDDllGetVersion"));
  getAppCount = reinterpret_cast<TDDLLGETAPPCOUNT>(dlsym(handle_.Get(), "TDDllGetAppCount"));
  getAppInfo = reinterpret_cast<TDDLLGETAPPINFO>(dlsym(handle_.Get(), "TDDllGetAppInfo"));
  getAppType = reinterpret_cast<TDDLLGETAPPTYPE>(dlsym(handle_.Get(), "TDDllGetAppType"));
  EXPECT_TRUE(getVersion && getAppCount && getAppInfo && getAppType) << name << " lacks an export";
}
