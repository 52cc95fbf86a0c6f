// SPDX-License-Identifier: MIT
#include "store_fixture.h"

#ifdef _WIN32
namespace {

// Tandrel's keys: the user's own below HKEY_CURRENT_USER, the library key and everyone's choices
// below HKEY_LOCAL_MACHINE, in the view of this 32-bit process, which TDDISP.EXE shares.
void ClearRegistry() {
  const std::pair<HKEY, std::string> trees[] = {{HKEY_CURRENT_USER, TANDREL_EXTENSION_KEY_PREFIX},
                                                {HKEY_LOCAL_MACHINE, TANDREL_MACHINE_KEY_PREFIX}};
  for (auto [root, prefix] : trees) {
    std::string tree = prefix.substr(0, prefix.size() - 1);  // without the separator
    // Deletes the key with all its subkeys. A tree that is not there counts as cleared, as when no
    // test has written to it yet.
    LONG result = RegDeleteTreeA(root, tree.c_str());
    EXPECT_TRUE(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND)
        << tree << ": " << result;
  }
}

}  // namespace

void StoreFixture::SetUp() { ClearRegistry(); }

void StoreFixture::TearDown() { ClearRegistry(); }

bool StoreFixture::UsesHiveFiles() {
  // GTEST_SKIP returns from the function it stands in, without a value, which a bool function
  // cannot do, so a lambda takes that return. The test is only marked as skipped: its caller runs
  // on until it returns by itself.
  [] { GTEST_SKIP() << "on Windows the store is the system's registry, no hive file of ours"; }();
  return false;
}

void StoreFixture::MakeHiveNewer(HKEY) { UsesHiveFiles(); }

tdtest::RunOptions StoreFixture::StoreOptions() const { return {}; }
#else
void StoreFixture::SetUp() {
  // The failure cases write to config/tandrel/user.hive through tmp, so these folder names must
  // stay in step with them.
  machineDir = tmp.Mkdir("machine");
  configHome = tmp.Mkdir("config");
  tdtest::StoreDirs{machineDir, configHome}.UseInThisProcess();
}

void StoreFixture::TearDown() { tdtest::LeaveStore(); }

bool StoreFixture::UsesHiveFiles() { return true; }

// The hive must already exist with content, so write a key or value under root first, as the
// failure cases do with SetLibrary or SetApp.
void StoreFixture::MakeHiveNewer(HKEY root) {
  tdtest::StoreDirs{machineDir, configHome}.MakeHiveNewer(root);
}

tdtest::RunOptions StoreFixture::StoreOptions() const {
  // Run drops both store variables from the environment it inherits, so a started program finds
  // this store only through these options.
  return tdtest::StoreDirs{machineDir, configHome}.ProgramOptions();
}
#endif

void StoreFixture::CreateLibraryKey() {
  tdtest::CreateKey(HKEY_LOCAL_MACHINE, tdtest::kLibraryKey);
}

void StoreFixture::SetLibrary(const std::string &extension, const std::string &library) {
  tdtest::WriteText(HKEY_LOCAL_MACHINE, tdtest::kLibraryKey, extension, library);
}

void StoreFixture::CreateExtensionKey(const std::string &key) {
  tdtest::CreateKey(HKEY_CURRENT_USER, tdtest::ExtensionKey(key));
}

void StoreFixture::SetApp(const std::string &key, const std::string &valueName,
                          const std::string &command) {
  tdtest::WriteText(HKEY_CURRENT_USER, tdtest::ExtensionKey(key), valueName, command);
}

void StoreFixture::SetMachineApp(const std::string &key, const std::string &valueName,
                                 const std::string &command) {
  tdtest::WriteText(HKEY_LOCAL_MACHINE, tdtest::MachineKey(key), valueName, command);
}

std::vector<std::string> StoreFixture::RecordedArgs(const std::string &name) {
  // Run returns once tddisp itself has ended, when the program it started may not have written its
  // record yet.
  if (tdtest::WaitForFile(RecordedPath(name))) return tdtest::RecordedArgs(RecordedPath(name));
  ADD_FAILURE() << name << " was not started";
  return {};
}
