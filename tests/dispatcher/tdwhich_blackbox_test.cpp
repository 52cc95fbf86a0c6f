// tdwhich against stores in temporary directories: what tddisp would do, without starting anything.
#include <gtest/gtest.h>

#include <filesystem>

#include "tddisp_test.h"

namespace {

// Runs the built tdwhich on files in a temporary store and compares its whole report, or the line
// on which it stops, with what tddisp does there. The fixture adds only a runner for tdwhich and
// takes the store, the recorder program and the tddisp runner from its base. Where a file cannot
// be opened, tddisp is run on it too, so that the two programs cannot drift apart.
class TdwhichTest : public TddispTest {
 protected:
  tdtest::RunResult Tdwhich(const std::vector<std::string> &args) {
    return tdtest::Run(tdtest::BuiltProgram("tdwhich"), args, StoreOptions());
  }
};

TEST_F(TdwhichTest, ShowsEveryStepForAFileItCanPlaceAndStartsNothing) {
  SetLibrary("DOC", "TDTESTLIB");
  std::string editor = Recorder("editor");
  SetApp("DOC", "App1", editor);
  std::string file = tmp.Write("My Documents/memo.doc", "1");
  tdtest::RunResult r = Tdwhich({file});
  EXPECT_EQ(0, r.exitCode) << r.err;
  EXPECT_EQ(file +
                "\n"
                "  path: " +
                file +
                "\n"
                "  extension: DOC\n"
                "  library row: HKEY_LOCAL_MACHINE\\" +
                tdtest::kLibraryKey +
                ", value \"DOC\" = TDTESTLIB\n"
                "  library file: " +
                tdtest::BuiltProgram("tdtestlib.so") +
                "\n"
                "  type: 1 (Numbered Test File)\n"
                "  program from: HKEY_CURRENT_USER\\" +
                tdtest::ExtensionKey("DOC") + ", value \"App1\" = " + editor +
                "\n"
                "  would start: " +
                editor +
                "\n"
                "  with argument: " +
                file + "\n",
            r.out);
  // A program is started without being waited for, so its record could turn up after tdwhich has
  // ended; half a second is allowed for that.
  EXPECT_FALSE(tdtest::WaitForFile(RecordedPath("editor"), 500)) << "tdwhich started the program";
}

// Where tddisp would stop, tdwhich shows its message; one such file makes the status 1.
TEST_F(TdwhichTest, ShowsTheMessageWhereTddispWouldStop) {
  SetLibrary("DOC", "TDTESTLIB");
  std::string placed = tmp.Write("one.doc", "1");
  struct {
    std::string file, message;
  } cases[] = {
      {tmp.Write("memo.txt", "1"), k130},             // no library row
      {tmp.Write("zero.doc", "not a number"), k131},  // not classified
      {tmp.Write("two.doc", "2"), k130},              // no App2
      {tmp.Write("x\" \"-es.doc", "1"), k131},        // refused name
  };
  // Only App1 is registered, so the file holding "2" is classified as type 2 and then finds no
  // program.
  SetApp("DOC", "App1", Recorder("editor"));
  for (const auto &c : cases) {
    // The placed file comes first and would open, so the status of 1 comes from the second file
    // alone.
    tdtest::RunResult r = Tdwhich({placed, c.file});
    EXPECT_EQ(1, r.exitCode) << c.file;
    EXPECT_NE(std::string::npos, r.out.find("  tddisp stops: " + c.message)) << r.out;
    // tddisp itself agrees, naming the file.
    std::string err = Tddisp(c.file).err;
    // tddisp puts the file between the caption and the message: "Rozovud Orerarudur: " + file + ":
    // " + the rest of c.message. Only the first line of its output, newline included, is compared,
    // because a hint may follow.
    EXPECT_EQ(kCaption + c.file + ": " + c.message.substr(kCaption.size()),
              err.substr(0, err.find('\n') + 1));
  }
}

TEST_F(TdwhichTest, AnswersHelpVersionAndUsageErrors) {
  tdtest::RunResult help = Tdwhich({"--help"});
  EXPECT_EQ(0, help.exitCode);
  EXPECT_EQ(0u, help.out.find("usage: tdwhich"));
  tdtest::RunResult version = Tdwhich({"--version"});
  EXPECT_EQ(0, version.exitCode);
  EXPECT_EQ("tdwhich 1.0.0.1 (Tandrel 2.3.0.1)\n", version.out);
  // The first element spells out its type so that the list deduces as vectors of strings; it is
  // the call with no arguments.
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{}, {"--bogus"}, {"-x.doc"}, {"--"}}) {
    tdtest::RunResult r = Tdwhich(args);
    EXPECT_EQ(2, r.exitCode) << (args.empty() ? "" : args[0]);
    EXPECT_EQ("", r.out);
  }
}

}  // namespace
