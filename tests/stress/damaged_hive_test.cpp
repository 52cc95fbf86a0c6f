// SPDX-License-Identifier: MIT
// A hive made read-only, truncated or overwritten: the programs say so (a read-only hive still
// serves readers) and leave the file, and its directory, exactly as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "store_fixture.h"
#include "stress_store.h"

namespace {

const std::string kCaption = "Rozovud Orerarudur: ";

// Everything about a hive's directory that a program could change.
struct Snapshot {
  std::set<std::string> names;
  std::string bytes;
  struct stat st {};

  bool operator==(const Snapshot &o) const {
    return names == o.names && bytes == o.bytes && st.st_mode == o.st.st_mode &&
           st.st_size == o.st.st_size && st.st_mtim.tv_sec == o.st.st_mtim.tv_sec &&
           st.st_mtim.tv_nsec == o.st.st_mtim.tv_nsec;
  }
};

Snapshot Take(const std::string &file) {
  Snapshot s;
  for (const auto &entry :
       std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
    s.names.insert(entry.path().filename());
  s.bytes = tdtest::ReadFile(file);
  stat(file.c_str(), &s.st);
  return s;
}

struct Damage {
  const char *name;
  std::function<void(const std::string &file)> apply;
  bool readable;  // readers are still served
};

const Damage kDamages[] = {
    {"ReadOnly", [](const std::string &f) { chmod(f.c_str(), 0444); }, true},
    {"Emptied", [](const std::string &f) { ASSERT_EQ(0, truncate(f.c_str(), 0)); }, false},
    {"TruncatedToItsHeader", [](const std::string &f) { ASSERT_EQ(0, truncate(f.c_str(), 100)); },
     false},
    {"TruncatedToOnePage", [](const std::string &f) { ASSERT_EQ(0, truncate(f.c_str(), 4096)); },
     false},
    {"Garbage",
     [](const std::string &f) {
       std::string bytes(std::filesystem::file_size(f), '\0');
       std::mt19937 random(7);
       std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random()); });
       std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
     },
     false},
};

struct HiveCase {
  const char *name;
  const StoreKey *key;    // a key of this hive that the store holds
  const char *valueName;  // a value of it
  const char *hive;       // its file below the store's directory
  int tddispExit;         // tddisp's exit status when this hive cannot be opened
};

const HiveCase kHives[] = {
    {"Machine", &kLibraryKey, "DOC", "machine/machine.hive", 255},
    {"User", &kDocKey, "App2", "config/tandrel/user.hive", 255},
};

// Test names and failure messages show the cases by name.
void PrintTo(const HiveCase &c, std::ostream *os) { *os << c.name; }
void PrintTo(const Damage &d, std::ostream *os) { *os << d.name; }

class DamagedHiveTest : public StoreFixture,
                        public testing::WithParamInterface<std::tuple<HiveCase, Damage>> {};

TEST_P(DamagedHiveTest, IsReportedAndLeftAsItWas) {
  const auto &[hive, damage] = GetParam();
  SetLibrary("DOC", "TDDLLDOC");
  SetApp("DOC", "App2", tmp.Script("started", ": > \"$1.started\""));
  const std::string file = tmp.File(hive.hive);
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::string memo = tmp.Write("memo.doc", "plain text\n");
  damage.apply(file);
  const Snapshot before = Take(file);

  tdtest::RunResult opened = tdtest::Run(tdtest::BuiltProgram("tddisp"), {memo}, StoreOptions());
  tdtest::RunResult got = tdtest::Run(tdtest::BuiltProgram("tdreg"),
                                      {"get", hive.key->Full(), hive.valueName}, StoreOptions());
  tdtest::RunResult set = tdtest::Run(tdtest::BuiltProgram("tdreg"),
                                      {"set", hive.key->Full(), "New", "value"}, StoreOptions());

  if (damage.readable) {
    EXPECT_EQ("", opened.err);
    EXPECT_EQ(0, opened.exitCode);
    EXPECT_TRUE(tdtest::WaitForFile(memo + ".started"));
    EXPECT_EQ(0, got.exitCode) << got.err;
  } else {
    EXPECT_EQ(0u, opened.err.rfind(kCaption + memo + ": レジストリのオープンに失敗しました\n", 0))
        << opened.err;
    EXPECT_EQ(hive.tddispExit, opened.exitCode);
    EXPECT_NE(0, got.exitCode);
    EXPECT_EQ(1, std::count(got.err.begin(), got.err.end(), '\n')) << got.err;
  }
  // Nothing can be written to it, whatever its damage.
  EXPECT_NE(0, set.exitCode);
  EXPECT_EQ(1, std::count(set.err.begin(), set.err.end(), '\n')) << set.err;
  EXPECT_TRUE(before == Take(file)) << "the hive or its directory changed";
}

INSTANTIATE_TEST_SUITE_P(Hives, DamagedHiveTest,
                         testing::Combine(testing::ValuesIn(kHives), testing::ValuesIn(kDamages)),
                         [](const auto &info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
