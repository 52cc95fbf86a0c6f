#include "library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

std::string Library::pathOf(const std::string &name) { return std::string(TANDREL_BIN_DIR) + "/" + name + ".so"; }

Library::Library(const std::string &name) {
  handle_ = dlopen(pathOf(name).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    ADD_FAILURE() << dlerror();
    return;
  }
  getVersion = reinterpret_cast<TDDLLGETVERSION>(dlsym(handle_, "TDDllGetVersion"));
  getAppCount = reinterpret_cast<TDDLLGETAPPCOUNT>(dlsym(handle_, "TDDllGetAppCount"));
  getAppInfo = reinterpret_cast<TDDLLGETAPPINFO>(dlsym(handle_, "TDDllGetAppInfo"));
  getAppType = reinterpret_cast<TDDLLGETAPPTYPE>(dlsym(handle_, "TDDllGetAppType"));
  EXPECT_TRUE(getVersion && getAppCount && getAppInfo && getAppType) << name << " lacks an export";
}

Library::~Library() {
  if (handle_ != nullptr) dlclose(handle_);
}
