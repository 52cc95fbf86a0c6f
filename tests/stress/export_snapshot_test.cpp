// SPDX-License-Identifier: MIT
// An export is one state of the store, what an administrator keeps as a backup: while imports
// set two values together, every export shows them equal (before, an export could read the first
// from one file and the second from the next).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "store_fixture.h"
#include "store_names.h"

namespace {

class ExportSnapshotTest : public StoreFixture {};

TEST_F(ExportSnapshotTest, EveryExportIsOneState) {
  const std::string first = tdtest::kTdregLibraryKey + "\\A",
                    last = tdtest::kTdregLibraryKey + "\\C";
  // Much to read between the two values, so that an export takes a while.
  std::string text =
      "REGEDIT4\n\n[" + first + "]\n\"X\"=\"0\"\n\n[" + tdtest::kTdregLibraryKey + "\\B]\n";
  for (int i = 0; i < 3000; ++i) text += "\"pad" + std::to_string(i) + "\"=\"padding\"\n";
  text += "\n[" + last + "]\n\"Y\"=\"0\"\n";
  auto tdreg = [this](const std::vector<std::string> &args) {
    return tdtest::Run(tdtest::BuiltProgram("tdreg"), args, StoreOptions());
  };
  ASSERT_EQ(tdreg({"import", tmp.Write("start.reg", text)}).exitCode, 0);
  std::vector<std::string> rounds;
  for (int n = 1; n <= 2; ++n) {
    std::string both = "REGEDIT4\n\n[" + first + "]\n\"X\"=\"" + std::to_string(n) + "\"\n\n[" +
                       last + "]\n\"Y\"=\"" + std::to_string(n) + "\"\n";
    rounds.push_back(tmp.Write("round" + std::to_string(n) + ".reg", both));
  }
  std::atomic<bool> done = false;
  std::atomic<int> failedImports = 0;
  std::thread writer([&] {
    for (int i = 0; !done; ++i)
      if (tdreg({"import", rounds[i % 2]}).exitCode != 0) ++failedImports;
  });
  // The digit that follows a value's name in the export's text.
  auto digitOf = [](const std::string &out, const std::string &name) {
    size_t at = out.find("\"" + name + "\"=\"");
    return at == std::string::npos ? '?' : out[at + name.size() + 4];
  };
  int mixed = 0;
  for (int i = 0; i < 150; ++i) {
    auto exported = tdreg({"export"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    char x = digitOf(exported.out, "X"), y = digitOf(exported.out, "Y");
    ASSERT_NE(x, '?');
    if (x != y) ++mixed;
  }
  done = true;
  writer.join();
  EXPECT_EQ(mixed, 0) << "exports that mixed two states";
  EXPECT_EQ(failedImports, 0);
}

}  // namespace
