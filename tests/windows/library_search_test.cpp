// SPDX-License-Identifier: MIT
// TDUseSafeLibrarySearch on Windows: after it, a bare name is found beside the program and in the
// system's folder, never in the current directory; a path still loads as given.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "temp_dir.h"
#include "win_loader.h"

namespace {

namespace fs = std::filesystem;

// The folder of the file that the loader took for a module.
fs::path FolderOf(HMODULE module) {
  char file[MAX_PATH];
  DWORD length = GetModuleFileNameA(module, file, sizeof file);
  return length == 0 || length == sizeof file ? fs::path() : fs::path(file).parent_path();
}

// The current directory of the process, for the life of the object.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string &folder) : saved_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~CurrentDirectory() { fs::current_path(saved_); }

 private:
  fs::path saved_;
};

TEST(LibrarySearch, LeavesOutTheCurrentDirectoryAndKeepsTheProgramsAndTheSystemsFolders) {
  tdtest::TempDir dir;
  const std::string planted = dir.File("TDCWDLIB.DLL");
  fs::copy_file(tdtest::BuiltLibrary("TDTESTLIB"), planted);
  char system[MAX_PATH];
  ASSERT_NE(GetSystemDirectoryA(system, sizeof system), 0u);
  CurrentDirectory cwd(dir.Path());
  // The system's own search takes the planted copy, so the first case below shows the call.
  {
    ScopedLibrary before(LoadLibraryA("TDCWDLIB"));
    ASSERT_NE(before.Get(), nullptr) << "the system's search no longer looks in the folder";
  }

  TDUseSafeLibrarySearch();
  const struct {
    std::string name;
    fs::path folder;  // empty: not loaded
  } cases[] = {
      {"TDCWDLIB", {}},
      {"TDTESTLIB", FolderOf(nullptr)},
      {"VERSION", system},
      {planted, dir.Path()},
  };
  for (const auto &c : cases) {
    SetLastError(ERROR_SUCCESS);
    ScopedLibrary module(LoadLibraryA(c.name.c_str()));
    if (c.folder.empty()) {
      EXPECT_EQ(module.Get(), nullptr) << c.name;
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND)) << c.name;
      continue;
    }
    ASSERT_NE(module.Get(), nullptr) << c.name;
    EXPECT_TRUE(fs::equivalent(FolderOf(module.Get()), c.folder))
        << c.name << ": " << FolderOf(module.Get());
  }
}

}  // namespace
