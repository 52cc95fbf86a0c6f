// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Failures(const std::string &out) {
  std::vector<std::string> failures;
  for (const std::string &line : Lines(out))
    if (line.rfind("FAIL: ", 0) == 0) failures.push_back(line);
  return failures;
}

tdtest::RunResult Check(const std::vector<std::string> &args) {
  return tdtest::Run(tdtest::BuiltProgram("tdlibcheck"), args);
}

std::string Faulty(const std::string &name) {
  return std::string(FAULTY_LIBRARY_DIR) + "/" + name + ".so";
}

struct FaultCase {
  const char *library;
  const char *failure;  // the one FAIL line expected, up to its end or to " ("
};

void PrintTo(const FaultCase &c, std::ostream *out) { *out << c.library; }

class FaultyLibrary : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultyLibrary, FailsWithExactlyTheFindingOfItsFault) {
  tdtest::RunResult r = Check({Faulty(GetParam().library)});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  std::vector<std::string> failures = Failures(r.out);
  ASSERT_EQ(failures.size(), 1u) << r.out;
  const std::string &line = failures[0];
  const std::string expected = GetParam().failure;
  EXPECT_TRUE(line == expected || line.rfind(expected + " (", 0) == 0) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Tdlibcheck, FaultyLibrary,
    testing::Values(
        FaultCase{"tdlibcheck_extra_export",
                  "FAIL: exports TDDllGetAppExtra, which is not one of the four"},
        FaultCase{"tdlibcheck_count_zero", "FAIL: TDDllGetAppCount gives 0; it must be at least 1"},
        FaultCase{"tdlibcheck_info_two", "FAIL: type 2: TDDllGetAppInfo returns 2, not 1"},
        FaultCase{"tdlibcheck_overrun",
                  "FAIL: type 1: TDDllGetAppInfo writes beyond the 256-byte buffer"},
        FaultCase{"tdlibcheck_unterminated",
                  "FAIL: type 1: the description does not end within 256 bytes"},
        FaultCase{"tdlibcheck_unknown_is_type",
                  "FAIL: 2 (not a type): gives 1 and \"Second Test Type\", not 0 and \"Unknown "
                  "File Type\""},
        FaultCase{"tdlibcheck_directory_type", "FAIL: TDDllGetAppType gives 1 for a directory"}),
    [](const auto &info) { return std::string(info.param.library).substr(11); });

TEST(Tdlibcheck, PassesASoundLibraryWithOneLinePerFinding) {
  tdtest::RunResult r = Check({Faulty("tdlibcheck_sound")});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  std::vector<std::string> lines = Lines(r.out);
  const std::vector<std::string> expected = {
      "ok: exports exactly TDDllGetVersion, TDDllGetAppCount, TDDllGetAppInfo, TDDllGetAppType",
      "ok: TDDllGetAppCount gives 2",
      "ok: type 1: \"First Test Type\"",
      "ok: type 2: \"Second Test Type\"",
      "ok: 0 (not a type): gives 0 and \"Unknown File Type\"",
      "ok: -1 (not a type): gives 0 and \"Unknown File Type\"",
      "ok: 3 (not a type): gives 0 and \"Unknown File Type\"",
      "ok: TDDllGetAppType gives 0 for a missing path",
      "ok: TDDllGetAppType gives 0 for a directory",
      "ok: version 1.02",
      "ok: file version 1.0.0.1, \"tdlibcheck_sound\""};
  ASSERT_EQ(lines.size(), expected.size() + 1) << r.out;
  EXPECT_EQ(lines[0], "ok: loaded " + Faulty("tdlibcheck_sound"));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), expected);
}

// tddisp serves a library of more types than tdsetup lists: a warning, not a failure.
TEST(Tdlibcheck, WarnsOfMoreTypesThanTdsetupLists) {
  tdtest::RunResult r = Check({Faulty("tdlibcheck_too_many_types")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Failures(r.out).empty()) << r.out.substr(0, 2000);
  std::vector<std::string> warnings;
  for (const std::string &line : Lines(r.out))
    if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
  EXPECT_EQ(warnings,
            std::vector<std::string>{"warning: TDDllGetAppCount gives 65536; tdsetup lists "
                                     "at most 65535 types and takes the library as faulty"});
  // The sound library, at two types, gets none.
  EXPECT_EQ(Check({Faulty("tdlibcheck_sound")}).out.find("warning:"), std::string::npos);
}

// The default rows name the libraries bare; tdlibcheck finds them as the programs do.
class ProjectLibrary : public testing::TestWithParam<const char *> {};

TEST_P(ProjectLibrary, PassesByItsBareName) {
  tdtest::RunResult r = Check({GetParam()});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(Failures(r.out).empty()) << r.out;
  EXPECT_NE(r.out.find("\nok: version 1.00\n"), std::string::npos) << r.out;
  // The one version record, the block that the build gives every library.
  EXPECT_NE(r.out.find("\nok: file version "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nok: TDDllGetAppCount gives 2\n"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Tdlibcheck, ProjectLibrary,
                         testing::Values("TDDLLDOC", "TDDLLJPG", "tddllpic"));

TEST(Tdlibcheck, ReportsALibraryThatCannotBeLoaded) {
  tdtest::RunResult r = Check({"tdnosuchlibrary"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "FAIL: cannot load tdnosuchlibrary\n");
}

TEST(Tdlibcheck, UsageErrorsExitWith2) {
  for (const auto &args :
       std::vector<std::vector<std::string>>{{}, {"TDDLLDOC", "TDDLLJPG"}, {""}}) {
    tdtest::RunResult r = Check(args);
    EXPECT_EQ(r.exitCode, 2) << args.size();
    EXPECT_EQ(r.out, "");
    // The reason, then a line that points to the help, in the user's language.
    std::vector<std::string> lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0].rfind("tdlibcheck: ", 0), 0u) << r.err;
    EXPECT_NE(lines[1].find("'tdlibcheck --help'"), std::string::npos) << r.err;
  }
}

// --types, for scripts: the count, then each type's number, a tab and its description; a library
// that cannot give them is status 1 with the reason, and nothing on standard output.
TEST(Tdlibcheck, TypesListsTheCountAndEachDescription) {
  const struct {
    std::string library;
    int exitCode;
    std::string out;
    const char *reason;  // on standard error, after "tdlibcheck: <library>: "
  } cases[] = {
      {Faulty("tdlibcheck_sound"), 0, "2\n1\tFirst Test Type\n2\tSecond Test Type\n", ""},
      {Faulty("tdlibcheck_count_zero"), 1, "", "TDDllGetAppCount gives 0"},
      {Faulty("tdlibcheck_unterminated"), 1, "",
       "type 1: the description does not end within 256 bytes"},
      {Faulty("tdlibcheck_overrun"), 1, "",
       "type 1: TDDllGetAppInfo writes beyond the 256-byte buffer"},
      {"tdnosuchlibrary", 1, "", "cannot be loaded"},
  };
  for (const auto &c : cases) {
    tdtest::RunResult r = Check({"--types", c.library});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.library << r.err;
    EXPECT_EQ(r.out, c.out) << c.library;
    std::string err = *c.reason ? "tdlibcheck: " + c.library + ": " + c.reason + "\n" : "";
    EXPECT_EQ(r.err, err) << c.library;
  }
}

}  // namespace
