// SPDX-License-Identifier: MIT
// The hive files: where they are made and with which modes, access through file permissions
// (for root too), and damaged files that are reported and left exactly as they were.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "registry_fixture.h"
#include "test_owners.h"

namespace regtest {
namespace {

using HiveTest = RegistryTest;
namespace fs = std::filesystem;

// Each test arranges real files under the fixture's folder, makes registry calls, then checks the
// returned codes together with the modes, bytes and folder listings left on disk. The larger tests
// cross a table of file states with a table of calls held as lambdas, so a call runs only once its
// state is in place. Umask, environment variables and the current folder belong to the whole
// process, so the order in which a test changes and restores them matters.
constexpr char kLibrary[] = "SOFTWARE\\Obrenti\\Tandrel\\Library";

// The mask drops the file type and keeps the permission and special bits: a regular file's 0100644
// becomes 0644.
mode_t ModeOf(const std::string &path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Only the status comes back; the handle belongs to the local ScopedKey, so no case depends on a
// key left open by another.
LONG OpenKey(HKEY root, const char *path, REGSAM access) {
  ScopedKey key;
  return RegOpenKeyExA(root, path, 0, access, key.Out());
}

LONG CreateKeyWith(HKEY root, const char *path, REGSAM access) {
  ScopedKey key;
  char keyClass[] = "REG_SZ";
  return RegCreateKeyExA(root, path, 0, keyClass, 0, access, nullptr, key.Out(), nullptr);
}

TEST_F(HiveTest, NewHivesGetTheirModesWhateverTheUmask) {
  // Mask 077 would turn a plain 0644 creation into 0600, and mask 0 would let extra bits through,
  // so a mode that relied on the umask fails in at least one round.
  for (mode_t mask : {mode_t{0}, mode_t{077}, mode_t{022}}) {
    SCOPED_TRACE(mask);
    // A surviving hive would keep its earlier mode, and the round would check nothing about
    // creation.
    fs::remove_all(MachineDir());
    fs::remove_all(dir_.File("config"));
    mode_t old = umask(mask);
    ScopedKey machine(CreateKey(HKEY_LOCAL_MACHINE, kLibrary));
    ScopedKey user(CreateKey(HKEY_CURRENT_USER, "Software"));
    // Restored before the checks, so the altered umask covers only the two creations.
    umask(old);
    EXPECT_EQ(ModeOf(MachineHive()), 0644u);
    EXPECT_EQ(ModeOf(UserHive()), 0600u);
    EXPECT_EQ(ModeOf(UserDir()), 0700u);
    EXPECT_EQ(Listing(UserDir()), (std::vector<std::string>{"user.hive", "user.hive.lock"}));
    EXPECT_EQ(ModeOf(UserHive() + ".lock"), 0600u);
    // Unlike the machine hive, which everyone may read, its lock file is closed to other users.
    EXPECT_EQ(ModeOf(MachineHive() + ".lock"), 0600u);
  }
}

TEST_F(HiveTest, UserHiveFallsBackToHome) {
  const char *savedHome = std::getenv("HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards savedHome only tells
  // whether HOME was set at all.
  std::string home = savedHome ? savedHome : "";
  struct Case {
    const char *xdg;  // null: unset
    bool viaHome;
  } cases[] = {{nullptr, true}, {"relative/dir", true}, {"", true}};
  for (const auto &c : cases) {
    // Without this, the file made by the previous case would satisfy the existence check.
    fs::remove_all(dir_.File("home"));
    setenv("HOME", dir_.File("home").c_str(), 1);
    if (c.xdg)
      setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    ScopedKey user(CreateKey(HKEY_CURRENT_USER, "Software"));
    EXPECT_TRUE(fs::exists(dir_.File("home/.config/tandrel/user.hive")))
        << (c.xdg ? c.xdg : "(unset)");
  }
  unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  // With neither variable there is no place for a user hive: opening reports it as missing, while
  // creating reports that the path is.
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "Software", KEY_READ), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(CreateKeyWith(HKEY_CURRENT_USER, "Software", KEY_READ), ERROR_PATH_NOT_FOUND);
  if (savedHome) setenv("HOME", home.c_str(), 1);
}

// A relative place would put a hive wherever the program runs: refused, and nothing is made.
TEST_F(HiveTest, RelativePlacesAreRefused) {
  const char *savedHome = std::getenv("HOME");
  std::string home = savedHome ? savedHome : "";
  struct Case {
    const char *variable, *value;
    HKEY root;
  } cases[] = {{"TANDREL_MACHINE_DIR", "machine", HKEY_LOCAL_MACHINE},
               {"HOME", "home", HKEY_CURRENT_USER}};
  // Left set, this variable could decide the user hive's place and the relative HOME would go
  // untested.
  unsetenv("XDG_CONFIG_HOME");
  const fs::path cwd = fs::current_path();
  // A hive wrongly made from a relative path would land in this empty folder, where the listing
  // below shows it.
  fs::current_path(dir_.File(""));
  for (const auto &c : cases) {
    setenv(c.variable, c.value, 1);
    EXPECT_EQ(CreateKeyWith(c.root, "Software", KEY_ALL_ACCESS), ERROR_BAD_PATHNAME) << c.variable;
    EXPECT_EQ(OpenKey(c.root, "Software", KEY_READ), ERROR_BAD_PATHNAME) << c.variable;
  }
  EXPECT_EQ(Listing(dir_.File("")), std::vector<std::string>{});
  fs::current_path(cwd);
  if (savedHome) setenv("HOME", home.c_str(), 1);
}

TEST_F(HiveTest, OpeningAMissingHiveCreatesNothing) {
  EXPECT_EQ(OpenKey(HKEY_LOCAL_MACHINE, kLibrary, KEY_READ), ERROR_FILE_NOT_FOUND);
  // Asking for full access is not a request to create, even for the root key itself.
  EXPECT_EQ(OpenKey(HKEY_CURRENT_USER, "", KEY_ALL_ACCESS), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "x"), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(fs::exists(MachineDir()));
  EXPECT_FALSE(fs::exists(dir_.File("config")));
}

// Access follows the permissions; root is held to them as well.
TEST_F(HiveTest, ReadOnlyHiveDeniesWriting) {
  {
    ScopedKey key(CreateKey(HKEY_LOCAL_MACHINE, kLibrary));
    ASSERT_EQ(SetString(key.Get(), "DOC", "TDDLLDOC"), ERROR_SUCCESS);
  }
  struct Case {
    const char *what;
    std::function<LONG()> call;
    LONG result;
  } cases[] = {
      {"open for reading", [] { return OpenKey(HKEY_LOCAL_MACHINE, kLibrary, KEY_READ); },
       ERROR_SUCCESS},
      {"open for writing", [] { return OpenKey(HKEY_LOCAL_MACHINE, kLibrary, KEY_WRITE); },
       ERROR_ACCESS_DENIED},
      {"open with all access", [] { return OpenKey(HKEY_LOCAL_MACHINE, kLibrary, KEY_ALL_ACCESS); },
       ERROR_ACCESS_DENIED},
      {"create existing, all access",
       [] { return CreateKeyWith(HKEY_LOCAL_MACHINE, kLibrary, KEY_ALL_ACCESS); },
       ERROR_ACCESS_DENIED},
      {"create existing, reading",
       [] { return CreateKeyWith(HKEY_LOCAL_MACHINE, kLibrary, KEY_READ); }, ERROR_SUCCESS},
      {"create missing, reading",
       [] { return CreateKeyWith(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", KEY_READ); },
       ERROR_ACCESS_DENIED},
      {"set at the top", [] { return SetString(HKEY_LOCAL_MACHINE, "v", "x"); },
       ERROR_ACCESS_DENIED},
      {"delete a tree", [] { return RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE"); },
       ERROR_ACCESS_DENIED},
      {"read a value",
       [] {
         ScopedKey key;
         RegOpenKeyExA(HKEY_LOCAL_MACHINE, kLibrary, 0, KEY_READ, key.Out());
         // Length 9 takes in the terminating NUL stored with the eight characters. Asking for
         // "doc" also shows that names match in any case; ERROR_READ_FAULT merely marks a
         // mismatch.
         return QueryBytes(key.Get(), "doc") == std::string("TDDLLDOC", 9) ? ERROR_SUCCESS
                                                                           : ERROR_READ_FAULT;
       },
       ERROR_SUCCESS},
  };
  const std::string before = tdtest::ReadFile(MachineHive());
  // The first pair forbids writing the file but would allow replacing it; the second allows
  // writing the file but no new file beside it. Either one must be enough to deny a change.
  for (auto [file, dir] : {std::pair{0444, 0755}, std::pair{0644, 0555}}) {
    SCOPED_TRACE(testing::Message() << std::oct << "file " << file << " dir " << dir);
    chmod(MachineHive().c_str(), file);
    chmod(MachineDir().c_str(), dir);
    for (const auto &c : cases) EXPECT_EQ(c.call(), c.result) << c.what;
    chmod(MachineDir().c_str(), 0755);
    EXPECT_EQ(tdtest::ReadFile(MachineHive()), before);
    EXPECT_EQ(Listing(MachineDir()),
              (std::vector<std::string>{"machine.hive", "machine.hive.lock"}));
  }
  chmod(MachineHive().c_str(), 0);
  EXPECT_EQ(OpenKey(HKEY_LOCAL_MACHINE, kLibrary, KEY_READ), ERROR_ACCESS_DENIED);
}

TEST_F(HiveTest, MissingHiveInAReadOnlyDirectoryIsNotCreated) {
  fs::create_directories(MachineDir());
  chmod(MachineDir().c_str(), 0555);
  EXPECT_EQ(CreateKeyWith(HKEY_LOCAL_MACHINE, kLibrary, KEY_ALL_ACCESS), ERROR_ACCESS_DENIED);
  EXPECT_EQ(CreateKeyWith(HKEY_LOCAL_MACHINE, kLibrary, KEY_READ), ERROR_ACCESS_DENIED);
  chmod(MachineDir().c_str(), 0755);
  // Not even a lock file may remain from the refused creations.
  EXPECT_EQ(Listing(MachineDir()), std::vector<std::string>{});
}

std::string ForeignDatabase(const std::string &path, const char *sql) {
  {
    // The inner scope ends the connection before the bytes are read: in WAL mode, committed pages
    // can sit in a side file until the last close moves them into the database.
    ScopedDatabase db;
    EXPECT_EQ(sqlite3_open(path.c_str(), db.Out()), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db.Get(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  return tdtest::ReadFile(path);
}

// Makes a hive of several pages, for cutting.
void MakeSizeableHive() {
  ScopedKey key(CreateKey(HKEY_LOCAL_MACHINE, kLibrary));
  // Forty values of 500 characters are 20,000 bytes of data, which takes the file past the 16,384
  // bytes that the cutting test requires.
  for (int i = 0; i < 40; ++i) {
    ScopedKey sub(CreateKey(key.Get(), ("Sub" + std::to_string(i)).c_str()));
    EXPECT_EQ(SetString(sub.Get(), "App1", std::string(500, 'a' + i % 26)), ERROR_SUCCESS);
  }
}

TEST_F(HiveTest, DamagedHiveFailsAndIsLeftAlone) {
  MakeSizeableHive();
  const std::string good = tdtest::ReadFile(MachineHive());
  ASSERT_GT(good.size(), 4u * 4096);
  std::string newerVersion = good, noVersion = good;
  // The header keeps this number big-endian in bytes 60 to 63, so changing the last byte moves it
  // by one. The 60-byte cut below ends just before it.
  newerVersion[63] = static_cast<char>(good[63] + 1);  // user_version
  noVersion[63] = 0;
  const std::string scratch = dir_.File("scratch.db");
  struct Case {
    const char *what;
    std::string bytes;
    // Cases that name no result expect this one; only a newer schema is reported differently.
    LONG result = ERROR_BADDB;
  } cases[] = {
      {"zero length", ""},
      {"garbage", std::string(8192, '\x5a')},
      {"text", "[HKEY_LOCAL_MACHINE]\n"},
      {"cut inside the header", good.substr(0, 60)},
      {"cut to its first page", good.substr(0, 4096)},
      {"cut in half", good.substr(0, good.size() / 2)},
      // A read notices damage where it reads; every call reads the keys' table after the first
      // page.
      {"pages overwritten", good.substr(0, 4096) + std::string(good.size() - 4096, '\0')},
      {"newer schema version", newerVersion, ERROR_UNKNOWN_REVISION},
      {"no schema version", noVersion},
      {"foreign database",
       ForeignDatabase(scratch, "CREATE TABLE keys(x); INSERT INTO keys VALUES(1);")},
      {"foreign WAL database",
       ForeignDatabase(dir_.File("wal.db"), "PRAGMA journal_mode=WAL; CREATE TABLE t(x);")},
  };
  struct Call {
    const char *what;
    std::function<LONG()> call;
  } calls[] = {
      {"open for reading", [] { return OpenKey(HKEY_LOCAL_MACHINE, kLibrary, KEY_READ); }},
      {"open the top", [] { return OpenKey(HKEY_LOCAL_MACHINE, "", KEY_ALL_ACCESS); }},
      {"create", [] { return CreateKeyWith(HKEY_LOCAL_MACHINE, kLibrary, KEY_ALL_ACCESS); }},
      {"create new", [] { return CreateKeyWith(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", KEY_READ); }},
      {"query the top",
       [] {
         return RegQueryValueExA(HKEY_LOCAL_MACHINE, "v", nullptr, nullptr, nullptr, nullptr);
       }},
      {"set at the top", [] { return SetString(HKEY_LOCAL_MACHINE, "v", "x"); }},
      {"delete a tree", [] { return RegDeleteTreeA(HKEY_LOCAL_MACHINE, ""); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the lock file and anything else the previous case's calls left, so the listing speaks
    // for this case alone.
    fs::remove_all(MachineDir());
    dir_.Write("machine/machine.hive", c.bytes);
    for (const auto &call : calls) EXPECT_EQ(call.call(), c.result) << call.what;
    // Compared after all the calls, so a repair by any of them shows. The zero-length case matters
    // here: SQLite accepts such a file as an empty database and could fill it.
    EXPECT_EQ(tdtest::ReadFile(MachineHive()), c.bytes);
    // A change that got as far as the writers' lock made it.
    std::vector<std::string> names = Listing(MachineDir());
    std::erase(names, "machine.hive.lock");
    // Rules out leftover journals, WAL files and copies as well.
    EXPECT_EQ(names, std::vector<std::string>{"machine.hive"});
  }
}

}  // namespace
}  // namespace regtest
