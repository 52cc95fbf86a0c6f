// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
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

// A library of the faulty directory by its file's full path, as the build names it.
std::string Faulty(const std::string &name) {
#ifdef _WIN32
  std::string path = std::string(FAULTY_LIBRARY_DIR) + "/" + name + ".DLL";
  std::transform(name.begin(), name.end(), path.end() - name.size() - 4, ::toupper);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
#else
  return std::string(FAULTY_LIBRARY_DIR) + "/" + name + ".so";
#endif
}

struct FaultCase {
  const char *library;
  std::vector<std::string> failures;  // the FAIL lines expected, each up to its end or to " ("
};

void PrintTo(const FaultCase &c, std::ostream *out) { *out << c.library; }

class FaultyLibrary : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultyLibrary, FailsWithExactlyTheFindingsOfItsFault) {
  tdtest::RunResult r = Check({Faulty(GetParam().library)});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  std::vector<std::string> failures = Failures(r.out);
  const std::vector<std::string> &expected = GetParam().failures;
  ASSERT_EQ(failures.size(), expected.size()) << r.out;
  for (size_t i = 0; i < failures.size(); ++i)
    EXPECT_TRUE(failures[i] == expected[i] || failures[i].rfind(expected[i] + " (", 0) == 0)
        << failures[i];
}

std::vector<FaultCase> FaultCases() {
  std::vector<FaultCase> cases = {
      {"tdlibcheck_extra_export", {"FAIL: exports TDDllGetAppExtra, which is not one of the four"}},
      {"tdlibcheck_count_zero", {"FAIL: TDDllGetAppCount gives 0; it must be at least 1"}},
      {"tdlibcheck_info_two", {"FAIL: type 2: TDDllGetAppInfo returns 2, not 1"}},
      {"tdlibcheck_overrun", {"FAIL: type 1: TDDllGetAppInfo writes beyond the 256-byte buffer"}},
      {"tdlibcheck_unterminated", {"FAIL: type 1: the description does not end within 256 bytes"}},
      {"tdlibcheck_unknown_is_type",
       {"FAIL: 2 (not a type): gives 1 and \"Second Test Type\", not 0 and \"Unknown File "
        "Type\""}},
      {"tdlibcheck_directory_type", {"FAIL: TDDllGetAppType gives 1 for a directory"}},
  };
#ifdef _WIN32
  // The convention of 32-bit Windows: a cdecl function leaves its arguments on the stack, and a
  // stdcall one exported as the compiler decorates it is not found by its name.
  const std::string wrongConvention = ": it must be WINAPI (stdcall), not cdecl";
  cases.push_back({"tdlibcheck_cdecl",
                   {"FAIL: TDDllGetAppInfo pops 0 bytes of arguments, not 8" + wrongConvention,
                    "FAIL: TDDllGetAppType pops 0 bytes of arguments, not 4" + wrongConvention}});
  FaultCase decorated = {"tdlibcheck_decorated", {}};
  for (const char *name :
       {"TDDllGetVersion", "TDDllGetAppCount", "TDDllGetAppInfo", "TDDllGetAppType"})
    decorated.failures.push_back(std::string("FAIL: does not export ") + name);
  for (const char *name :
       {"TDDllGetAppCount@0", "TDDllGetAppInfo@8", "TDDllGetAppType@4", "TDDllGetVersion@0"})
    decorated.failures.push_back(std::string("FAIL: exports ") + name +
                                 ", which is not one of the four (a decorated name: export it "
                                 "undecorated through a .def file)");
  for (const char *name :
       {"TDDllGetAppCount", "TDDllGetAppInfo", "TDDllGetAppType", "TDDllGetVersion"})
    decorated.failures.push_back(std::string("FAIL: GetProcAddress finds no ") + name);
  cases.push_back(decorated);
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Tdlibcheck, FaultyLibrary, testing::ValuesIn(FaultCases()),
                         [](const auto &info) {
                           return std::string(info.param.library).substr(11);
                         });

// The bytes that each call pops, which tdlibcheck checks on 32-bit Windows alone: elsewhere WINAPI
// is the platform's one convention.
std::vector<std::string> Pops() {
#ifdef _WIN32
  return {"ok: TDDllGetVersion pops 0 bytes of arguments (WINAPI)",
          "ok: TDDllGetAppCount pops 0 bytes of arguments (WINAPI)",
          "ok: TDDllGetAppInfo pops 8 bytes of arguments (WINAPI)",
          "ok: TDDllGetAppType pops 4 bytes of arguments (WINAPI)"};
#else
  return {};
#endif
}

// A library's file version as its block holds it: on Windows the resource's "1, 0, 0, 1".
std::string FileVersion(std::string dotted) {
#ifdef _WIN32
  for (size_t at = 0; (at = dotted.find('.', at)) != std::string::npos;)
    dotted.replace(at, 1, ", ");
#endif
  return dotted;
}

TEST(Tdlibcheck, PassesASoundLibraryWithOneLinePerFinding) {
  tdtest::RunResult r = Check({Faulty("tdlibcheck_sound")});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  std::vector<std::string> lines = Lines(r.out);
  std::vector<std::string> expected = {
      "ok: exports exactly TDDllGetVersion, TDDllGetAppCount, TDDllGetAppInfo, TDDllGetAppType"};
  std::vector<std::string> pops = Pops();
  expected.insert(expected.end(), pops.begin(), pops.end());
  expected.insert(
      expected.end(),
      {"ok: TDDllGetAppCount gives 2", "ok: type 1: \"First Test Type\"",
       "ok: type 2: \"Second Test Type\"", "ok: 0 (not a type): gives 0 and \"Unknown File Type\"",
       "ok: -1 (not a type): gives 0 and \"Unknown File Type\"",
       "ok: 3 (not a type): gives 0 and \"Unknown File Type\"",
       "ok: TDDllGetAppType gives 0 for a missing path",
       "ok: TDDllGetAppType gives 0 for a directory", "ok: version 1.02",
       "ok: file version " + FileVersion("1.0.0.1") + ", \"tdlibcheck_sound\""});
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
  for (const std::string &pop : Pops())
    EXPECT_NE(r.out.find("\n" + pop + "\n"), std::string::npos) << r.out;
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
