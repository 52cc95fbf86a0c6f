// SPDX-License-Identifier: MIT
// A throwaway store that this process uses while the test runs (on Linux machine and user hives in
// a temporary directory; on Windows the prefix's registry, cleared of Tandrel's keys before and
// after), and programs that record the arguments they were started with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"
#include "test_store.h"

class StoreFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // The library key, empty.
  void CreateLibraryKey();
  // A row of the library key.
  void SetLibrary(const std::string &extension, const std::string &library);
  // The extension key of that name, empty.
  void CreateExtensionKey(const std::string &key);
  // A value of that extension key.
  void SetApp(const std::string &key, const std::string &valueName, const std::string &command);
  // A value of that extension's key of everyone's defaults.
  void SetMachineApp(const std::string &key, const std::string &valueName,
                     const std::string &command);
  // Whether the store is hive files of ours, as on Linux; on Windows, where it is the system's
  // registry, the test is skipped.
  bool UsesHiveFiles();
  // As StoreDirs::MakeHiveNewer, for this store; skips the test on Windows (UsesHiveFiles), whose
  // caller then ends once IsSkipped().
  void MakeHiveNewer(HKEY root);

  // A recorder (TempDir::Recorder) in the temporary directory.
  std::string Recorder(const std::string &name) { return tmp.Recorder(name); }
  std::string RecordedPath(const std::string &name) const { return tmp.RecordPath(name); }
  // The arguments that recorder name was started with; fails the test when it was not started.
  std::vector<std::string> RecordedArgs(const std::string &name);

  // Options that point a run at this store, without a display (on Windows, where the store is the
  // system's, without more).
  tdtest::RunOptions StoreOptions() const;

  tdtest::TempDir tmp;
  // The hives' folders (Linux).
  std::string machineDir;
  std::string configHome;
};
