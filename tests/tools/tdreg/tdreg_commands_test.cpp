// SPDX-License-Identifier: MIT
// tdreg's set, get, list and delete, run as a user would, with their exit codes and messages.
#include <filesystem>

#include "tdreg_fixture.h"
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scoped_fd.h"
#endif

namespace tdregtest {
namespace {

// Runs the built tdreg through the fixture and checks its exit status, standard output and error
// text. Status 0 is success, 1 a file or store that fails, 2 a usage error and 3 a key, value or
// choice that does not exist. Runs within a test share store 0 unless they pass another number, so
// the sets at its start are what the later commands work on. Several tests read a value back after
// a failure, to show that the failed command changed nothing.
constexpr char kLibrary[] = "HKLM\\SOFTWARE\\Obrenti\\Tandrel\\Library";

using Commands = TdregTest;

// The cases all write the same value, so each also shows that a set replaces the data and type
// left by the one before. get prints a string bare and the other types as REGEDIT4 data: 42 comes
// back as dword:0000002a.
TEST_F(Commands, SetAndGetRoundTripEachType) {
  struct Case {
    std::vector<std::string> typeArgs;
    std::string data, shown;
  } cases[] = {
      {{}, "TDDLLDOC", "TDDLLDOC"},
      {{"--type", "sz"}, "", ""},
      {{}, "/opt/My Apps/表示 \"quoted\" \\ $HOME;", "/opt/My Apps/表示 \"quoted\" \\ $HOME;"},
      {{"--type", "dword"}, "42", "dword:0000002a"},
      {{"--type", "dword"}, "0xFFFFFFFF", "dword:ffffffff"},
      {{"--type", "dword"}, "4294967295", "dword:ffffffff"},
      {{"--type", "binary"}, "0102fF", "hex:01,02,ff"},
      {{"--type", "binary"}, "", "hex:"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.data);
    // The type option stands between the command and KEY. Without it the data is stored as a
    // string.
    std::vector<std::string> args{"set"};
    args.insert(args.end(), c.typeArgs.begin(), c.typeArgs.end());
    args.insert(args.end(), {kLibrary, "Value", c.data});
    Ok(args);
    EXPECT_EQ(Ok({"get", kLibrary, "Value"}), c.shown + "\n");
  }
}

// Four spellings of one key must reach the same key, and App1 and APP1 the same value.
TEST_F(Commands, NamesKeepTheirCaseAndOrder) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine enumerates a key's values in the order of their names, and an export of "
                  "the whole HKCU meets the prefix's own keys";
#endif
  Ok({"set", "HKEY_CURRENT_USER\\Software\\Obrenti\\Tandrel\\doc", "App1", "/usr/bin/one"});
  Ok({"set", "hkcu\\SOFTWARE\\obrenti\\TANDREL\\DOC\\", "app2", "/usr/bin/two"});
  Ok({"set", "HKCU\\Software\\Obrenti\\Tandrel\\DOC", "APP1", "/usr/bin/replaced"});
  Ok({"set", "HKCU\\Software\\Obrenti\\Tandrel\\DOC", "", "unnamed"});
  // The third set replaced the data of App1 but neither its spelling nor its place. The unnamed
  // value is listed as an empty line, hence the second line break at the end.
  EXPECT_EQ(Ok({"list", "HKCU\\software\\obrenti\\tandrel\\doc"}), "App1\napp2\n\n");
  EXPECT_EQ(Ok({"get", "HKCU\\Software\\Obrenti\\Tandrel\\DOC", "app1"}), "/usr/bin/replaced\n");
  EXPECT_EQ(Ok({"get", "HKCU\\Software\\Obrenti\\Tandrel\\DOC", ""}), "unnamed\n");
  // The key keeps the case of its first creation.
  EXPECT_NE(Ok({"export", "HKCU"}).find("[HKEY_CURRENT_USER\\Software\\Obrenti\\Tandrel\\doc]\n"),
            std::string::npos);
}

TEST_F(Commands, RootsAloneWhereTheyMakeSense) {
  Ok({"set", "HKLM", "top", "t"});
  EXPECT_EQ(Ok({"get", "HKEY_LOCAL_MACHINE\\", "TOP"}), "t\n");
  EXPECT_EQ(Ok({"list", "HKLM"}), "top\n");
  Ok({"delete", "HKLM", "top"});
  // A root that has lost its last value still lists with status 0, where a missing key would give
  // 3.
  EXPECT_EQ(Ok({"list", "HKLM"}), "");
}

TEST_F(Commands, DeleteRemovesAValueOrAWholeKey) {
  Ok({"set", kLibrary, "DOC", "TDDLLDOC"});
  Ok({"set", kLibrary, "PIC", "TDDLLPIC"});
  // Gives the key a child, so that the deletion further down has more than one level to remove.
  Ok({"set", std::string(kLibrary) + "\\Below", "x", "y"});
  Ok({"set", "HKLM\\SOFTWARE\\Obrenti\\Other", "keep", "k"});
  Ok({"delete", kLibrary, "doc"});
  EXPECT_EQ(Ok({"list", kLibrary}), "PIC\n");
  // Without a NAME, delete takes the key and what lies below it. This names the parent of the
  // library key, in another case, so both lists that follow must find nothing.
  Ok({"delete", "HKLM\\software\\obrenti\\tandrel"});
  EXPECT_EQ(Tdreg({"list", kLibrary}).exitCode, 3);
  EXPECT_EQ(Tdreg({"list", std::string(kLibrary) + "\\Below"}).exitCode, 3);
  EXPECT_EQ(Ok({"get", "HKLM\\SOFTWARE\\Obrenti\\Other", "keep"}), "k\n");
}

// Each row must fail without printing to standard output. The value set first is read again at the
// end, because some rows try to set or delete in its key.
TEST_F(Commands, FailuresExitWithOneLine) {
  Ok({"set", kLibrary, "DOC", "TDDLLDOC"});
  // A sparse file one byte over the import limit.
  const std::string oversized = dir_.Write("big.reg", "REGEDIT4\n");
  // 64 shifted left by 20 is 67108864 bytes, the 64 MiB of the message, so the file is 67108865
  // bytes long.
  std::filesystem::resize_file(oversized, (std::uintmax_t(64) << 20) + 1);
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char *message;
  } cases[] = {
      {{"get", kLibrary, "PIC"}, 3, "no such value \"PIC\""},
      {{"get", kLibrary, ""}, 3, "no such value @"},
      {{"get", "HKLM\\SOFTWARE\\Missing", "DOC"},
       3,
       "HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing: no such key"},
#ifndef _WIN32
      {{"get", "HKCU\\Software", "x"}, 3, "no such key"},  // the user hive does not exist
#endif
      {{"list", "HKLM\\SOFTWARE\\Missing"}, 3, "no such key"},
      {{"delete", kLibrary, "PIC"}, 3, "no such value"},
      {{"delete", "HKLM\\SOFTWARE\\Missing"}, 3, "no such key"},
      {{"delete", "HKLM\\SOFTWARE\\Missing", "x"}, 3, "no such key"},
      {{"export", "HKLM\\SOFTWARE\\Missing"}, 3, "no such key"},
      {{"import", "/nonexistent/file.reg"}, 1, "cannot read /nonexistent/file.reg"},
      {{"import", "/"}, 1, "cannot read /: not a regular file"},
#ifndef _WIN32
      {{"import", "/dev/zero"}, 1, "cannot read /dev/zero: not a regular file"},
#endif
      {{"import", oversized}, 1, "larger than 64 MiB"},
      {{}, 2, "no command"},
      {{"frobnicate"}, 2, "unknown command: frobnicate"},
      {{"--frobnicate"}, 2, "unknown option: --frobnicate"},
      {{"get", kLibrary}, 2, "wrong number of arguments; usage: tdreg get KEY NAME"},
      {{"get", kLibrary, "a", "b"}, 2, "usage: tdreg get KEY NAME"},
      {{"list"}, 2, "usage: tdreg list KEY"},
      {{"set", kLibrary, "DOC"}, 2, "usage: tdreg set [--type sz|dword|binary] KEY NAME DATA"},
      {{"set", "--type", "qword", kLibrary, "N", "1"}, 2, "--type must be sz, dword or binary"},
      {{"set", "--type"}, 2, "--type must be"},
      {{"set", "--type", "dword", kLibrary, "N", "12x"},
       2,
       "not a 32-bit decimal or 0x number: 12x"},
      {{"set", "--type", "dword", kLibrary, "N", "4294967296"}, 2, "not a 32-bit"},
      {{"set", "--type", "dword", kLibrary, "N", "-1"}, 2, "not a 32-bit"},
      {{"set", "--type", "binary", kLibrary, "N", "123"}, 2, "pairs of hex digits"},
      {{"set", "--type", "binary", kLibrary, "N", "zz"}, 2, "pairs of hex digits"},
      {{"get", "HKCR\\x", "y"}, 2, "not a key of HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER: HKCR\\x"},
      {{"get", "HKLMX\\x", "y"}, 2, "not a key"},
      {{"delete", "HKCU"}, 2, "a root key cannot be deleted"},
      {{"delete", "HKEY_LOCAL_MACHINE\\\\"}, 2, "a root key cannot be deleted"},
      {{"export", "HKLM", "HKCU"}, 2, "usage: tdreg export [KEY]"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto r = Tdreg(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, "");
    // Usage errors have a second line that points to the help; the other failures must be a single
    // line.
    if (c.exitCode == 2)
      ExpectUsageError(r, c.message);
    else
      ExpectOneErrorLine(r, c.message);
  }
  EXPECT_EQ(Ok({"get", kLibrary, "DOC"}), "TDDLLDOC\n");
}

// Only a command's exact name runs it: anything else is a usage error, and a file given after it is
// never imported.
TEST_F(Commands, UnknownCommandIsAUsageError) {
  // The file is well formed, and the import at the end of the test proves it: the failures before
  // that come from the command's name and not from the file.
  const std::string file = dir_.Write(
      "change.reg", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Imported]\n\"a\"=\"b\"\n");
  for (std::string name : {"frobnicate", "IMPORT", "imports", "--import", "-"}) {
    SCOPED_TRACE(name);
    auto r = Tdreg({name, file});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    // A lone - counts as a command, so it gives "unknown command: -", while --import gives
    // "unknown option: --import".
    ExpectUsageError(
        r, (name.size() > 1 && name[0] == '-' ? "unknown option: " : "unknown command: ") + name);
  }
  EXPECT_EQ(Tdreg({"list", "HKLM\\SOFTWARE\\Imported"}).exitCode, 3);
  Ok({"import", file});
  EXPECT_EQ(Ok({"get", "HKLM\\SOFTWARE\\Imported", "a"}), "b\n");
}

#ifndef _WIN32
// Of the store of hive files: their modes, their bytes, /dev/full and the writers' lock.
TEST_F(Commands, ReadOnlyOrDamagedHiveFailsAndIsLeftAlone) {
  Ok({"set", kLibrary, "DOC", "TDDLLDOC"});
  const std::string hive = MachineHive();
  const std::string before = tdtest::ReadFile(hive);
  chmod(hive.c_str(), 0444);
  // Each run gets the same input, but only import with - asks for it. Its section names a key that
  // is already there and adds no value, and it is refused all the same.
  for (auto args : {std::vector<std::string>{"set", kLibrary, "DOC", "x"},
                    {"delete", kLibrary, "DOC"},
                    {"delete", kLibrary},
                    {"import", "-"}}) {
    SCOPED_TRACE(args[0]);
    auto r = Tdreg(args, "REGEDIT4\n\n[HKLM\\SOFTWARE]\n");
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "access denied");
  }
  EXPECT_EQ(Ok({"get", kLibrary, "DOC"}), "TDDLLDOC\n");
  EXPECT_EQ(tdtest::ReadFile(hive), before);

  // The hive is made writable again so that the set below meets the damaged content and not the
  // file's mode.
  chmod(hive.c_str(), 0644);
  const std::string garbage(4096, '\x17');
  dir_.Write("machine0/machine.hive", garbage);
  for (auto args : {std::vector<std::string>{"get", kLibrary, "DOC"},
                    {"set", kLibrary, "DOC", "x"},
                    {"export"}}) {
    SCOPED_TRACE(args[0]);
    auto r = Tdreg(args);
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "the hive file is damaged");
  }
  // The damaged file must stay byte for byte, not be replaced by a new, empty hive.
  EXPECT_EQ(tdtest::ReadFile(hive), garbage);
}

// Output that cannot be written is a failure with the failed write's own reason, found when the
// output is closed or, for an export larger than the output's buffer, part way (before, a later
// call's error was named: "No such file or directory").
TEST_F(Commands, OutputThatCannotBeWrittenFails) {
  Ok({"set", kLibrary, "DOC", "TDDLLDOC"});
  // Fifty values of 2000 characters make the export longer than 100000 bytes. They go into a key
  // below the library key, so list and get there still print one short line each.
  for (int i = 0; i < 50; ++i)
    Ok({"set", std::string(kLibrary) + "\\Big", "V" + std::to_string(i), std::string(2000, 'x')});
  for (std::vector<std::string> args :
       {std::vector<std::string>{"export"}, {"list", kLibrary}, {"get", kLibrary, "DOC"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    // The shell takes the program's path as $0 and the rest as $@. With exec the exit status is
    // tdreg's own, and only standard output goes to /dev/full, so the error line can still be
    // read.
    args.insert(args.begin(),
                {"-c", "exec \"$0\" \"$@\" >/dev/full", tdtest::BuiltProgram("tdreg")});
    auto r = Run("/bin/sh", args);
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "cannot write the output: No space left on device");
  }
}

// A writer that holds the store's lock makes tdreg give up after its wait, naming the lock file.
TEST_F(Commands, BusyStoreNamesItsLock) {
  Ok({"set", kLibrary, "DOC", "TDDLLDOC"});
  const std::string lock = MachineHive() + ".lock";
  // There is no O_CREAT here: the lock file must already exist after the set above.
  ScopedFd held(open(lock.c_str(), O_RDWR));
  ASSERT_TRUE(held);
  // The zeroed start and length cover the whole file, and a lock of the F_OFD kind requires l_pid
  // to be 0.
  struct flock writer = {};
  writer.l_type = F_WRLCK;
  ASSERT_EQ(fcntl(held.Get(), F_OFD_SETLK, &writer), 0);
  auto r = Tdreg({"set", kLibrary, "DOC", "TDDLLNEW"});
  EXPECT_EQ(r.exitCode, 1);
  ExpectOneErrorLine(r, lock + " is held by another writer");
  held.Reset();
  // The old data shows that the set that gave up wrote nothing.
  EXPECT_EQ(Ok({"get", kLibrary, "DOC"}), "TDDLLDOC\n");
}

#endif

}  // namespace
}  // namespace tdregtest

namespace tdregtest {
namespace {

// choice answers as tddisp takes a program: the user's own value where it exists, even empty,
// else everyone's default; 3 when neither exists, 1 when the store cannot be read.
TEST_F(Commands, ChoiceTakesTheOwnValueElseEveryonesDefault) {
  const std::string own = "HKCU\\Software\\Obrenti\\Tandrel\\DOC";
  const std::string machine = "HKLM\\SOFTWARE\\Obrenti\\Tandrel\\DOC";
  struct Case {
    const char *what;
    // Each inner list is the KEY, NAME and DATA of one set, run in this order before choice.
    std::vector<std::vector<std::string>> sets;
    // The type is the end of the value's name: "2" looks for App2 and "-1" for App-1.
    std::string extension, type;
    int status;
    // An empty own choice prints a bare line break with status 0; no choice at all prints nothing,
    // with status 3.
    std::string out;
  } cases[] = {
      {"neither", {}, "DOC", "1", 3, ""},
      {"only everyone's", {{machine, "App1", "/admin"}}, "DOC", "1", 0, "/admin\n"},
      {"own hides everyone's",
       {{machine, "App1", "/admin"}, {own, "App1", "/own"}},
       "DOC",
       "1",
       0,
       "/own\n"},
      {"own empty hides everyone's",
       {{machine, "App1", "/admin"}, {own, "App1", ""}},
       "DOC",
       "1",
       0,
       "\n"},
      {"own key without the value",
       {{machine, "App2", "/admin"}, {own, "App1", "/own"}},
       "DOC",
       "2",
       0,
       "/admin\n"},
      {"another type only", {{own, "App1", "/own"}}, "DOC", "2", 3, ""},
      {"a negative type", {{own, "App-1", "/minus"}}, "DOC", "-1", 0, "/minus\n"},
      {"the extension in any case", {{machine, "App1", "/admin"}}, "doc", "1", 0, "/admin\n"},
  };
  int store = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh store, so that no case finds the values of an earlier one.
    ++store;
    for (const auto &set : c.sets) Ok({"set", set[0], set[1], set[2]}, "", store);
    tdtest::RunResult r = Tdreg({"choice", c.extension, c.type}, "", store);
    EXPECT_EQ(c.status, r.exitCode) << r.err;
    EXPECT_EQ(c.out, r.out);
    if (c.status == 3) ExpectOneErrorLine(r, "no program chosen for " + c.extension);
  }
}

#ifndef _WIN32
// A user hive below a folder that is a file.
TEST_F(Commands, ChoiceOfAStoreThatCannotBeReadFails) {
  // Everyone's default exists and can be read, so a fall back to it would show as /admin with
  // status 0.
  Ok({"set", "HKLM\\SOFTWARE\\Obrenti\\Tandrel\\DOC", "App1", "/admin"});
  tdtest::RunOptions options = StoreOptions();
  std::string config = dir_.Write("config-file", "not a folder");
  // A path below a regular file fails with "not a directory", which differs from a hive that is
  // merely absent.
  options.env["XDG_CONFIG_HOME"] = config;
  // Calls the runner directly, because the fixture's own Run builds its options itself and would
  // lose the changed folder.
  tdtest::RunResult r = tdtest::Run(tdtest::BuiltProgram("tdreg"), {"choice", "DOC", "1"}, options);
  EXPECT_EQ(1, r.exitCode) << r.err;
  EXPECT_EQ("", r.out);
}

#endif

// TYPE must be a whole number from end to end: 1x has a letter after the digit, App1 is the
// value's name instead of its number, and 99999999999 does not fit 32 bits. A minus sign needs
// digits after it.
TEST_F(Commands, ChoiceRefusesATypeThatIsNoNumber) {
  for (const char *type : {"", "-", "x", "1x", "App1", "99999999999"})
    ExpectUsageError(Tdreg({"choice", "DOC", type}), "TYPE");
}

}  // namespace
}  // namespace tdregtest
