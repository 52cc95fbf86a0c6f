// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "win_loader.h"

namespace {

// Checks the path that GetModuleFileNameA reports: the resolved file for a library loaded by bare
// name, the caller's own text for one loaded by path. The buffer cases first fetch the full path,
// then repeat the call with a size derived from its length.
const std::string kProbe = std::string(TANDREL_BIN_DIR) + "/TdLoaderProbe.so";

class ModuleFileName : public testing::Test {
 protected:
  // The member loads the library before SetUp runs; a failure here keeps the test body from using
  // a null module.
  void SetUp() override { ASSERT_TRUE(module_); }
  ScopedLibrary module_{LoadLibraryA("tdloaderprobe")};
};

TEST_F(ModuleFileName, IsTheFileThatABareNameResolvedTo) {
  char path[4096];
  DWORD length = GetModuleFileNameA(module_.Get(), path, sizeof path);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(length, std::string(path).size());
  // This compares the files, not the spelling of their paths; the next check adds that the name
  // has the file's own case, not that of the request.
  EXPECT_TRUE(std::filesystem::equivalent(path, kProbe)) << path;
  EXPECT_TRUE(std::string(path).ends_with("/TdLoaderProbe.so")) << path;
}

TEST(ModuleFileNameOfAPath, IsThePathAsGiven) {
  ScopedLibrary module(LoadLibraryA(kProbe.c_str()));
  ASSERT_TRUE(module);
  char path[4096];
  EXPECT_EQ(GetModuleFileNameA(module.Get(), path, sizeof path), kProbe.size());
  EXPECT_EQ(path, kProbe);
}

struct SizeCase {
  int extra;  // buffer size minus the path's length
  bool fits;
};

// googletest finds this overload by its name and uses it to show the parameter: -1 gives
// "LengthMinus1".
void PrintTo(const SizeCase &c, std::ostream *out) {
  *out << "Length" << (c.extra < 0 ? "Minus" : "Plus") << std::abs(c.extra);
}

class ModuleFileNameBuffer : public ModuleFileName, public testing::WithParamInterface<SizeCase> {};

TEST_P(ModuleFileNameBuffer, CutsAndTerminatesATextThatDoesNotFit) {
  char full[4096];
  const DWORD length = GetModuleFileNameA(module_.Get(), full, sizeof full);
  // For extra -1 the unsigned sum wraps around to length - 1.
  const DWORD size = length + GetParam().extra;
  // The last eight characters lie beyond the stated size and must survive.
  std::string buffer(size + 8, '#');
  SetLastError(ERROR_SUCCESS);
  DWORD result = GetModuleFileNameA(module_.Get(), buffer.data(), size);
  if (GetParam().fits) {
    EXPECT_EQ(result, length);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(buffer.c_str(), std::string(full));
  } else {
    // A cut text fills the buffer: with a path of 30 characters and size 30, the result is 30, for
    // 29 characters and the terminator.
    EXPECT_EQ(result, size);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(buffer.c_str(), std::string(full, size - 1));
  }
  EXPECT_EQ(buffer.substr(size), std::string(8, '#')) << "written beyond the buffer";
}

INSTANTIATE_TEST_SUITE_P(Loader, ModuleFileNameBuffer,
                         testing::Values(SizeCase{1, true}, SizeCase{100, true}, SizeCase{0, false},
                                         SizeCase{-1, false}));

TEST(ModuleFileNameEdges, NullModuleAndEmptyBufferFail) {
  char path[16] = "untouched";
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  ScopedLibrary module(LoadLibraryA("tdloaderprobe"));
  ASSERT_TRUE(module);
  // Size 0 has no room even for a terminator, so the text must stay as it was.
  EXPECT_EQ(GetModuleFileNameA(module.Get(), path, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(path, "untouched");
}

}  // namespace
