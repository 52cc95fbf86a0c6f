// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "installed_tree.h"
#include "store_names.h"

namespace {

// The example library built by a third party from the installed kit alone, then checked,
// registered and served by the installed programs.
class ExampleLibrary : public testing::Test {
 protected:
  // Each test configures and builds the example anew, since gtest makes a new fixture object per
  // test. The installed tree comes first because the configure step looks for the package in it. A
  // failed ASSERT here ends SetUp, and gtest then skips the test body.
  void SetUp() override {
    ASSERT_TRUE(tree_.Installed());
    const tdtest::TempDir &tmp = tree_.Scratch();
    build_ = tmp.File("txt build");
    tdtest::RunOptions cmake;
    // Four minutes in milliseconds, granted to the configure run and again to the build run, which
    // share these options.
    cmake.timeoutMs = 240000;
    // CMake reads CXX when it first configures a build folder, so this has to be set before the
    // run below.
    cmake.env["CXX"] = TANDREL_CXX_COMPILER;
    tdtest::RunResult configure =
        tdtest::Run(TANDREL_CMAKE_COMMAND,
                    {"-S", std::string(TANDREL_SOURCE_DIR) + "/examples/txt", "-B", build_,
                     "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_PREFIX_PATH=" + tree_.Prefix()},
                    cmake);
    ASSERT_EQ(configure.exitCode, 0) << configure.out << configure.err;
    tdtest::RunResult made = tdtest::Run(TANDREL_CMAKE_COMMAND, {"--build", build_}, cmake);
    ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
    library_ = build_ + "/tddlltxt.so";
    // Every call of Installed() passes these same two folders, so what tdreg stores in one call is
    // there for tddisp in the next.
    options_.env = {{"TANDREL_MACHINE_DIR", tmp.Mkdir("machine store")},
                    {"XDG_CONFIG_HOME", tmp.Mkdir("config home")}};
  }

  tdtest::RunResult Installed(const std::string &program, const std::vector<std::string> &args) {
    return tdtest::Run(tree_.Program(program), args, options_);
  }

  InstalledTree tree_;
  std::string build_, library_;
  tdtest::RunOptions options_;
};

TEST_F(ExampleLibrary, PassesTdlibcheck) {
  tdtest::RunResult r = Installed("tdlibcheck", {library_});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
  // The newline that ends each expected line keeps a longer value from matching: "gives 4\n" is
  // not found in "gives 40\n".
  for (const char *line : {"ok: TDDllGetAppCount gives 4\n",
                           "ok: type 3: \"Shift_JIS Text File\"\n", "ok: version 1.00\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

TEST_F(ExampleLibrary, TddispOpensATextFileWithTheProgramForItsKind) {
  const tdtest::TempDir &tmp = tree_.Scratch();
  ASSERT_EQ(Installed("tdreg", {"set", tdtest::kTdregLibraryKey, "TXT", library_}).exitCode, 0);
  struct Kind {
    int type;
    std::string file, bytes;
  };
  // The length 4 keeps the zero byte, giving FF FE 61 00; without it the string would end after
  // the "a". The literal is split because "a" is a hex digit and would otherwise become part of
  // the \xFE escape.
  const Kind kinds[] = {{2, "wide notes.txt",
                         std::string("\xFF\xFE"
                                     "a\0",
                                     4)},
                        {3, "日本語 メモ.txt", "\x93\xFA\x96\x7B\x8C\xEA\r\n"}};
  for (const Kind &kind : kinds) {
    const std::string record = tmp.File("started by App" + std::to_string(kind.type));
    // The script writes its arguments one per line to a .part file and then renames it, so
    // WaitForFile() can't see a half-written record. The single quotes are needed for the blanks
    // in the path.
    const std::string recorder =
        tmp.Script("recorder-" + std::to_string(kind.type), "printf '%s\\n' \"$@\" > '" + record +
                                                                ".part' && mv '" + record +
                                                                ".part' '" + record + "'");
    // Both recorders are registered before any file is opened, and each writes a record of its
    // own, so the record that appears tells which type was chosen.
    ASSERT_EQ(Installed("tdreg", {"set", tdtest::TdregExtensionKey("TXT"),
                                  tdtest::AppValueName(kind.type), recorder})
                  .exitCode,
              0);
  }
  for (const Kind &kind : kinds) {
    const std::string file = tmp.Write(kind.file, kind.bytes);
    tdtest::RunResult r = Installed("tddisp", {file});
    EXPECT_EQ(r.exitCode, 0) << kind.file << r.err;
    const std::string record = tmp.File("started by App" + std::to_string(kind.type));
    ASSERT_TRUE(tdtest::WaitForFile(record))
        << kind.file << " was not handed to App" << kind.type << r.err;
    // One line equal to the path shows that the program got a single argument; a path split at its
    // blank would give two lines.
    EXPECT_EQ(tdtest::ReadFile(record), file + "\n");
  }
}

// `cmake --install` of the example puts it where the installed programs find its bare name.
TEST_F(ExampleLibrary, InstallsWhereItsBareNameIsFound) {
  // No prefix is given, so the destination is the one settled when SetUp configured the build.
  tdtest::RunResult installed = tdtest::Run(TANDREL_CMAKE_COMMAND, {"--install", build_});
  ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
  EXPECT_TRUE(
      std::filesystem::is_regular_file(tree_.Path(TANDREL_INSTALL_LIBDIR "/tandrel/tddlltxt.so")));
  // The bare name has neither folder nor suffix and differs in case from tddlltxt.so, so it can be
  // resolved only after the install step above.
  ASSERT_EQ(Installed("tdreg", {"set", tdtest::kTdregLibraryKey, "TXT", "TDDLLTXT"}).exitCode, 0);
  const tdtest::TempDir &tmp = tree_.Scratch();
  const std::string record = tmp.File("started");
  const std::string recorder =
      tmp.Script("recorder", "printf '%s\\n' \"$@\" > '" + record + ".part' && mv '" + record +
                                 ".part' '" + record + "'");
  // Only type 4 gets a program here, the type expected for the plain text written below.
  ASSERT_EQ(Installed("tdreg",
                      {"set", tdtest::TdregExtensionKey("TXT"), tdtest::AppValueName(4), recorder})
                .exitCode,
            0);
  const std::string file = tmp.Write("plain.txt", "plain\n");
  tdtest::RunResult r = Installed("tddisp", {file});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(tdtest::WaitForFile(record)) << r.err;
  EXPECT_EQ(tdtest::ReadFile(record), file + "\n");
}

}  // namespace
