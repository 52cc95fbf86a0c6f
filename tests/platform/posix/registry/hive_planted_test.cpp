// SPDX-License-Identifier: MIT
// Files planted beside a hive, as a user who may write its folder could plant them: no writer
// adopts, opens for writing, truncates or waits for any of them, SQLite reads no journal of
// theirs, and a lock file that is not the hive owner's is refused by name.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "registry_fixture.h"
#include "scoped_fd.h"
#include "test_owners.h"

namespace regtest {
namespace {

namespace fs = std::filesystem;

constexpr char kLibrary[] = "SOFTWARE\\Obrenti\\Tandrel\\Library";

class PlantedTest : public RegistryTest {
 protected:
  void SetUp() override {
    ScopedKey key(CreateKey(HKEY_LOCAL_MACHINE, kLibrary));
    ASSERT_EQ(SetString(key.Get(), "DOC", "TDDLLDOC"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key.Get(), "PIC", "TDDLLPIC"), ERROR_SUCCESS);
    fs::remove(MachineHive() + ".lock");  // as a hive made before there were lock files
  }
  std::string Beside(const char *suffix) const { return MachineHive() + suffix; }
  static struct stat StatOf(const std::string &path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
  }
  // A library row as the next reader sees it.
  static std::string Row(const char *name = "DOC") {
    ScopedKey key;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kLibrary, 0, KEY_READ, key.Out()), ERROR_SUCCESS);
    return QueryBytes(key.Get(), name);
  }
  static LONG SetDoc(const std::string &library) {
    ScopedKey key;
    LONG rc = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kLibrary, 0, KEY_WRITE, key.Out());
    return rc == ERROR_SUCCESS ? SetString(key.Get(), "DOC", library) : rc;
  }
};

// A copy planted under the old fixed name, kept open by its planter: the write never puts it in
// place, so the planter's descriptor reaches nothing that readers read.
TEST_F(PlantedTest, PlantedCopyIsNeverAdopted) {
  const std::string planted = dir_.Write("machine/machine.hive.new", "planted");
  ScopedFd kept(open(planted.c_str(), O_RDWR));
  ASSERT_TRUE(kept);
  ASSERT_EQ(SetDoc("TDDLLNEW"), ERROR_SUCCESS);
  EXPECT_NE(StatOf(MachineHive()).st_ino, StatOf(planted).st_ino);
  ASSERT_EQ(pwrite(kept.Get(), "evil", 4, 0), 4);
  EXPECT_EQ(Row(), std::string("TDDLLNEW", 9));
  EXPECT_EQ(tdtest::ReadFile(planted), "evilted");
}

// Before, a copy linked to the hive was truncated (the hive left at 0 bytes), and one linked to
// another file overwrote that file with a hive.
TEST_F(PlantedTest, HardLinkedCopiesAreLeftAlone) {
  const std::string other = dir_.Write("other.txt", "someone's file\n");
  chmod(other.c_str(), 0600);
  for (const std::string &target : {MachineHive(), other}) {
    SCOPED_TRACE(target);
    fs::remove(Beside(".new"));
    ASSERT_EQ(link(target.c_str(), Beside(".new").c_str()), 0);
    const std::string before = tdtest::ReadFile(target);
    ASSERT_EQ(SetDoc("TDDLL" + std::to_string(before.size())), ERROR_SUCCESS);
    EXPECT_EQ(Row(), "TDDLL" + std::to_string(before.size()) + '\0');
    if (target == other) {
      EXPECT_EQ(tdtest::ReadFile(other), before);
      EXPECT_EQ(StatOf(other).st_mode & 07777, 0600u);
    }
  }
}

// A hot journal planted for the old copy's name would have been rolled back into root's copy:
// here its pages have every row naming the planter's library.
TEST_F(PlantedTest, PlantedJournalIsNeverRead) {
  const std::string scratch = dir_.File("scratch.hive");
  fs::copy_file(MachineHive(), scratch);
  {
    ScopedDatabase db;
    ASSERT_EQ(sqlite3_open(scratch.c_str(), db.Out()), SQLITE_OK);
    // The journal's pages hold every row = evil; the transaction that wrote them is never
    // finished, and it spilled its cache, so the journal was synced and is hot.
    ASSERT_EQ(sqlite3_exec(db.Get(),
                           "UPDATE key_values SET data = CAST('/tmp/evil.so' AS BLOB);"
                           "PRAGMA journal_mode=PERSIST; PRAGMA cache_size=1; BEGIN;"
                           "UPDATE key_values SET data = zeroblob(3000);"
                           "CREATE TABLE pad(y); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n WHERE i < 200) INSERT INTO pad SELECT "
                           "zeroblob(1000) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    fs::copy_file(scratch + "-journal", Beside(".new-journal"));
    fs::copy_file(scratch + "-journal", Beside("-journal"));
    ASSERT_EQ(sqlite3_exec(db.Get(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ASSERT_EQ(SetDoc("TDDLLNEW"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(HKEY_LOCAL_MACHINE, "more", "x"), ERROR_SUCCESS);
  EXPECT_EQ(Row(), std::string("TDDLLNEW", 9));
  EXPECT_EQ(Row("PIC"), std::string("TDDLLPIC", 9));
}

// A writer that holds a lock of the old copy's name holds no writer off (before: 5 s, then
// ERROR_BUSY).
TEST_F(PlantedTest, LockOnAPlantedCopyHoldsNoWriter) {
  ScopedFd held(open(Beside(".new").c_str(), O_RDWR | O_CREAT, 0666));
  ASSERT_EQ(flock(held.Get(), LOCK_EX), 0);
  EXPECT_EQ(SetDoc("TDDLLNEW"), ERROR_SUCCESS);
  EXPECT_EQ(Row(), std::string("TDDLLNEW", 9));
}

// A lock file that anyone but the hive's owner could have planted is refused, with its name, and
// the hive stays as it was; none is waited for.
TEST_F(PlantedTest, LockFileThatIsNotTheOwnersIsRefused) {
  const std::string lock = Beside(".lock"), other = dir_.Write("other.txt", "x");
  struct Case {
    const char *what;
    std::function<void()> plant;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0); }},
      {"a folder", [&] { fs::create_directory(lock); }},
      {"a link to another file", [&] { fs::create_symlink(other, lock); }},
      {"a hard link", [&] { ASSERT_EQ(link(other.c_str(), lock.c_str()), 0); }},
  };
  const std::string before = tdtest::ReadFile(MachineHive());
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(lock);
    c.plant();
    LONG rc = SetDoc("TDDLLNEW");
    EXPECT_NE(rc, ERROR_SUCCESS);
    EXPECT_NE(std::string(TDRegLastFailureText()).find(lock), std::string::npos)
        << TDRegLastFailureText();
    EXPECT_EQ(tdtest::ReadFile(MachineHive()), before);
  }
  fs::remove_all(lock);
  EXPECT_EQ(SetDoc("TDDLLNEW"), ERROR_SUCCESS);
  EXPECT_EQ(StatOf(lock).st_mode & 07777, 0600u) << "the machine hive's writer is its owner";
}

}  // namespace
}  // namespace regtest
