// SPDX-License-Identifier: MIT
// Runs the built tdreg against stores in a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"

namespace tdregtest {

class TdregTest : public ::testing::Test {
 protected:
#ifdef _WIN32
  // The store is the prefix's registry: the keys the tests write are cleared before and after.
  void SetUp() override;
  void TearDown() override;
#endif
  // Runs tdreg on store number `store` (each has its own machine and user hive; on Windows, with
  // one registry, a run on another number than the last clears the tests' keys first).
  tdtest::RunResult Tdreg(const std::vector<std::string> &args, const std::string &input = "",
                          int store = 0) const;
  // What points a program at store number `store`: its two hives' places.
  tdtest::RunOptions StoreOptions(int store = 0) const;
  // Runs any program on store number `store`, as tdreg() runs tdreg.
  tdtest::RunResult Run(const std::string &program, const std::vector<std::string> &args,
                        const std::string &input = "", int store = 0) const;
  // Runs tdreg and expects it to succeed; gives its standard output.
  std::string Ok(const std::vector<std::string> &args, const std::string &input = "",
                 int store = 0) const;

  std::string MachineHive(int store = 0) const;

  tdtest::TempDir dir_;
#ifdef _WIN32
  mutable int store_ = 0;
#endif
};

// Expects exactly one line on standard error, "tdreg: " followed by text containing `part`.
void ExpectOneErrorLine(const tdtest::RunResult &r, const std::string &part);

// "tdreg: " and a reason holding the part, then "Try 'tdreg --help'.".
void ExpectUsageError(const tdtest::RunResult &r, const std::string &part);

}  // namespace tdregtest
