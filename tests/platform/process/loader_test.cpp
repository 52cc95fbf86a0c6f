/*
 * Checks how the loader finds a library and its exports, using probe libraries that report where
 * they were built to lie. Bare names are looked up beside the program and then in the library
 * directory, the current directory is left out, and a path is taken as given. Failing loads and
 * lookups must return null and set the matching error code, so the last error is cleared before
 * them.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "temp_dir.h"
#include "win_loader.h"

namespace {

// 1 beside the program, 2 the same name in the library directory, 3 only in the library directory.
int PlaceOf(HMODULE module) {
  // A library without this export gives 0, which no successful case expects, so it cannot pass for
  // one of the probes.
  auto place = reinterpret_cast<int (*)()>(GetProcAddress(module, "TDProbePlace"));
  return place ? place() : 0;
}

struct BareNameCase {
  const char *name;
  int place;  // 0: not loaded
};

// Case does not matter and ".so" may be left out, but ".dll" or a trailing dot makes a different
// name that is not found.
const BareNameCase kBareNameCases[] = {
    {"TdLoaderProbe", 1},     {"tdloaderprobe", 1},  {"TDLOADERPROBE.SO", 1}, {"TdLoaderProbe.so", 1},
    {"tdlibdirprobe", 3},     {"TdLoaderProbe.dll", 0}, {"TdLoaderProbe.", 0}, {"nosuchlibrary", 0},
    {"", 0},
};

TEST(Loader, LooksForABareNameBesideTheProgramThenInTheLibraryDirectory) {
  for (const BareNameCase &c : kBareNameCases) {
    SetLastError(ERROR_SUCCESS);
    HMODULE module = LoadLibraryA(c.name);
    if (c.place == 0) {
      EXPECT_EQ(module, nullptr) << c.name;
      EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << c.name;
      continue;
    }
    ASSERT_NE(module, nullptr) << c.name;
    EXPECT_EQ(PlaceOf(module), c.place) << c.name;
    EXPECT_TRUE(FreeLibrary(module));
  }
}

class LoaderFiles : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(TANDREL_BIN_DIR) + "/TdLoaderProbe.so", dir_.File("cwdprobe.so"));
    dir_.Write("fake.so", "not a library\n");
  }
  tdtest::TempDir dir_;
};

// A bare name that only the current directory holds, and relative paths into it.
const char *const kRelative[] = {"cwdprobe", "./cwdprobe.so", "sub/cwdprobe.so", "sub/../cwdprobe.so"};

TEST_F(LoaderFiles, NeverLoadsFromTheCurrentDirectory) {
  std::filesystem::create_directory(dir_.File("sub"));
  // With a real library at this path, a missing file cannot be the reason why "sub/cwdprobe.so"
  // fails.
  std::filesystem::copy_file(dir_.File("cwdprobe.so"), dir_.File("sub/cwdprobe.so"));
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
  std::vector<std::pair<HMODULE, DWORD>> results;
  for (const char *name : kRelative) {
    SetLastError(ERROR_SUCCESS);
    HMODULE module = LoadLibraryA(name);
    // Results are only collected here and judged after the change back, so that a failed check
    // cannot leave the process in the test's temporary directory.
    results.emplace_back(module, GetLastError());
  }
  ASSERT_EQ(chdir(cwd), 0);
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].first, nullptr) << kRelative[i];
    EXPECT_EQ(results[i].second, ERROR_MOD_NOT_FOUND) << kRelative[i];
    if (results[i].first) FreeLibrary(results[i].first);
  }
}

TEST_F(LoaderFiles, LoadsAPathAsGiven) {
  HMODULE module = LoadLibraryA(dir_.File("cwdprobe.so").c_str());
  ASSERT_NE(module, nullptr);
  // The file is a copy of the probe beside the program, so it reports 1 although it now lies
  // elsewhere.
  EXPECT_EQ(PlaceOf(module), 1);
  FreeLibrary(module);
}

TEST_F(LoaderFiles, FailsForAFileThatIsNoLibraryOrNoFile) {
  for (const std::string &path : {dir_.File("fake.so"), dir_.File("missing.so"), dir_.Path()}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryA(path.c_str()), nullptr) << path;
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << path;
  }
}

TEST(Loader, FindsOnlyTheLibrarysOwnExports) {
  HMODULE module = LoadLibraryA("tdloaderprobe");
  ASSERT_NE(module, nullptr);
  // dlsym also searches the libraries that the module depends on, so it finds strlen;
  // GetProcAddress must refuse that same name below.
  ASSERT_NE(dlsym(module, "strlen"), nullptr) << "the probe must depend on the C library";
  for (const char *name : {"NoSuchExport", "tdprobeplace", "strlen", ""}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND) << name;
  }
  auto length = reinterpret_cast<int (*)(const char *)>(GetProcAddress(module, "TDProbeLength"));
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("abc"), 3);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(Loader, RejectsANullModule) {
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetProcAddress(nullptr, "TDProbePlace"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
