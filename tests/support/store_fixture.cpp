// SPDX-License-Identifier: MIT
#include "store_fixture.h"

#include <sstream>

// Gives each test its own store: SetUp makes the two directories and points this process at them
// through the environment. The setters then write registry values straight from the test, while
// StoreOptions hands the same directories to the programs it runs.
void StoreFixture::SetUp() {
  machineDir = tmp.Mkdir("machine");
  configHome = tmp.Mkdir("config");
  tdtest::StoreDirs{machineDir, configHome}.UseInThisProcess();
}

// The variables go before the directories do, as tmp is destroyed after TearDown.
void StoreFixture::TearDown() { tdtest::LeaveStore(); }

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

void StoreFixture::MakeHiveNewer(HKEY root) {
  tdtest::StoreDirs{machineDir, configHome}.MakeHiveNewer(root);
}

std::vector<std::string> StoreFixture::RecordedArgs(const std::string &name) {
  std::vector<std::string> args;
  // The program may still be starting, so its record is waited for.
  if (!tdtest::WaitForFile(RecordedPath(name))) {
    ADD_FAILURE() << name << " was not started";
    return args;
  }
  std::istringstream in(tdtest::ReadFile(RecordedPath(name)));
  // An empty argument stays an empty string, one with a line break becomes two, and a start
  // without arguments gives one empty string.
  for (std::string line; std::getline(in, line);) args.push_back(line);
  return args;
}

tdtest::RunOptions StoreFixture::StoreOptions() const {
  return tdtest::StoreDirs{machineDir, configHome}.ProgramOptions();
}
