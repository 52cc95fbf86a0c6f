// SPDX-License-Identifier: MIT
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "temp_dir.h"
#include "win_loader.h"

namespace {

// 1 beside the program, 2 the same name in the library directory, 3 only in the library directory.
int PlaceOf(HMODULE module) {
  // A module without the export gives 0, which is none of the places.
  auto place = reinterpret_cast<int (*)()>(GetProcAddress(module, "TDProbePlace"));
  return place ? place() : 0;
}

struct BareNameCase {
  const char *name;
  int place;  // 0: not loaded
};

// Case is ignored and ".so" may be left out, but ".dll" is not translated. A trailing dot stands
// for a name without extension, so nothing is appended and nothing found. No row expects 2: that
// copy is hidden by the one beside the program.
const BareNameCase kBareNameCases[] = {
    {"TdLoaderProbe", 1},    {"tdloaderprobe", 1}, {"TDLOADERPROBE.SO", 1},
    {"TdLoaderProbe.so", 1}, {"tdlibdirprobe", 3}, {"TdLoaderProbe.dll", 0},
    {"TdLoaderProbe.", 0},   {"nosuchlibrary", 0}, {"", 0},
};

TEST(Loader, LooksForABareNameBesideTheProgramThenInTheLibraryDirectory) {
  for (const BareNameCase &c : kBareNameCases) {
    SetLastError(ERROR_SUCCESS);
    ScopedLibrary module(LoadLibraryA(c.name));
    if (c.place == 0) {
      EXPECT_EQ(module.Get(), nullptr) << c.name;
      EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << c.name;
      continue;
    }
    ASSERT_NE(module.Get(), nullptr) << c.name;
    EXPECT_EQ(PlaceOf(module.Get()), c.place) << c.name;
    // Release gives up ownership, so the result of FreeLibrary can be checked without the wrapper
    // freeing the module again.
    EXPECT_TRUE(FreeLibrary(module.Release()));
  }
}

// Gives each test a directory with a loadable library under a name of its own and a text file that
// only looks like one.
class LoaderFiles : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(TANDREL_BIN_DIR) + "/TdLoaderProbe.so",
                               dir_.File("cwdprobe.so"));
    dir_.Write("fake.so", "not a library\n");
  }
  tdtest::TempDir dir_;
};

// A bare name that only the current directory holds, and relative paths into it.
const char *const kRelative[] = {"cwdprobe", "./cwdprobe.so", "sub/cwdprobe.so",
                                 "sub/../cwdprobe.so"};

TEST_F(LoaderFiles, NeverLoadsFromTheCurrentDirectory) {
  std::filesystem::create_directory(dir_.File("sub"));
  // The copy makes the "sub/" path lead to a real library, and the directory itself lets "sub/../"
  // resolve; otherwise these loads would fail for want of a file.
  std::filesystem::copy_file(dir_.File("cwdprobe.so"), dir_.File("sub/cwdprobe.so"));
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  // The current directory belongs to the whole process, so the outcomes are only collected here
  // and judged after the way back.
  ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
  std::vector<std::pair<ScopedLibrary, DWORD>> results;
  for (const char *name : kRelative) {
    SetLastError(ERROR_SUCCESS);
    ScopedLibrary module(LoadLibraryA(name));
    results.emplace_back(std::move(module), GetLastError());
  }
  ASSERT_EQ(chdir(cwd), 0);
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].first.Get(), nullptr) << kRelative[i];
    EXPECT_EQ(results[i].second, ERROR_MOD_NOT_FOUND) << kRelative[i];
  }
}

TEST_F(LoaderFiles, LoadsAPathAsGiven) {
  ScopedLibrary module(LoadLibraryA(dir_.File("cwdprobe.so").c_str()));
  ASSERT_NE(module.Get(), nullptr);
  // The file is a copy of the library beside the program, so it answers 1 although it lies
  // elsewhere.
  EXPECT_EQ(PlaceOf(module.Get()), 1);
}

TEST_F(LoaderFiles, FailsForAFileThatIsNoLibraryOrNoFile) {
  for (const std::string &path : {dir_.File("fake.so"), dir_.File("missing.so"), dir_.Path()}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryA(path.c_str()), nullptr) << path;
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << path;
  }
}

TEST(Loader, FindsOnlyTheLibrarysOwnExports) {
  ScopedLibrary module(LoadLibraryA("tdloaderprobe"));
  ASSERT_NE(module.Get(), nullptr);
  // dlsym on a library handle also searches the library's dependencies, so it does find strlen;
  // GetProcAddress must tell such a symbol from the probe's own.
  ASSERT_NE(dlsym(module.Get(), "strlen"), nullptr) << "the probe must depend on the C library";
  // Unlike library names, export names keep their case: "tdprobeplace" is not found.
  for (const char *name : {"NoSuchExport", "tdprobeplace", "strlen", ""}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(module.Get(), name), nullptr) << name;
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND) << name;
  }
  auto length =
      reinterpret_cast<int (*)(const char *)>(GetProcAddress(module.Get(), "TDProbeLength"));
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("abc"), 3);
  EXPECT_TRUE(FreeLibrary(module.Release()));
}

TEST(Loader, RejectsANullModule) {
  SetLastError(ERROR_SUCCESS);
  // glibc's dlsym takes a null handle as a search through the whole program, so null has to be
  // refused before it gets there.
  EXPECT_EQ(GetProcAddress(nullptr, "TDProbePlace"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
