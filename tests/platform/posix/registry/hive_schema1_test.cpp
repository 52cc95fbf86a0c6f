// SPDX-License-Identifier: MIT
// A hive written before the names' folded copies (schema 1, names compared by SQLite's NOCASE):
// read as it is, and migrated in place, as one replacement, by its first change.
#include <sqlite3.h>

#include <filesystem>

#include "registry_fixture.h"
#include "test_owners.h"

namespace regtest {
namespace {

// Schema 1 as its writer made it.
constexpr char kSchema1[] = R"(
CREATE TABLE keys(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER REFERENCES keys(id),
  name TEXT NOT NULL COLLATE NOCASE,
  class TEXT NOT NULL,
  UNIQUE(parent, name));
CREATE TABLE key_values(
  id INTEGER PRIMARY KEY,
  key INTEGER NOT NULL REFERENCES keys(id),
  name TEXT NOT NULL COLLATE NOCASE,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(key, name));
INSERT INTO keys(id, parent, name, class) VALUES(1, NULL, '', '');
PRAGMA application_id=1415860839;
PRAGMA user_version=1;
)";

// Software\Obrenti\Tandrel\DOC with App2 before App1, and a key deleted after it was made (its id
// must not come back).
constexpr char kRows[] = R"(
INSERT INTO keys(parent, name, class) VALUES(1, 'Software', 'REG_SZ');
INSERT INTO keys(parent, name, class) VALUES(2, 'Obrenti', 'REG_SZ');
INSERT INTO keys(parent, name, class) VALUES(3, 'Tandrel', 'REG_SZ');
INSERT INTO keys(parent, name, class) VALUES(4, 'doc', 'REG_SZ');
INSERT INTO keys(parent, name, class) VALUES(4, 'Gone', 'REG_SZ');
DELETE FROM keys WHERE name = 'Gone';
INSERT INTO key_values(key, name, type, data) VALUES(5, 'App2', 1, CAST('/usr/bin/viewer' || char(0) AS BLOB));
INSERT INTO key_values(key, name, type, data) VALUES(5, 'App1', 1, CAST('/usr/bin/editor' || char(0) AS BLOB));
)";

constexpr char kDoc[] = "Software\\Obrenti\\Tandrel\\DOC";

class Schema1Test : public RegistryTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(UserDir());
    ScopedDatabase db;
    ASSERT_EQ(sqlite3_open(UserHive().c_str(), db.Out()), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db.Get(), kSchema1, nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db.Get(), kRows, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  static int SchemaOf(const std::string &bytes) { return bytes.size() > 63 ? bytes[63] : -1; }
  // What a reader sees of the DOC key, through names in other cases than stored: the stored rows
  // and the value names in their order.
  static void ExpectTheRows(const std::vector<std::string> &names) {
    ScopedKey key;
    ASSERT_EQ(
        RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\obrenti\\TANDREL\\Doc", 0, KEY_READ, key.Out()),
        ERROR_SUCCESS);
    EXPECT_EQ(QueryBytes(key.Get(), "app1"), std::string("/usr/bin/editor", 16));
    EXPECT_EQ(QueryBytes(key.Get(), "APP2"), std::string("/usr/bin/viewer", 16));
    EXPECT_EQ(ValueNames(key.Get()), names);
    ScopedKey tandrel;
    ASSERT_EQ(
        RegOpenKeyExA(HKEY_CURRENT_USER, "software\\OBRENTI\\tandrel", 0, KEY_READ, tandrel.Out()),
        ERROR_SUCCESS);
    EXPECT_EQ(SubkeyNames(tandrel.Get()), std::vector<std::string>{"doc"});
  }
};

// Before, every call gave ERROR_BADDB.
TEST_F(Schema1Test, IsReadAsItIs) {
  const std::string before = tdtest::ReadFile(UserHive());
  ExpectTheRows({"App2", "App1"});
  EXPECT_EQ(tdtest::ReadFile(UserHive()), before);
  EXPECT_EQ(SchemaOf(before), 1);
}

TEST_F(Schema1Test, FirstChangeMigratesIt) {
  ScopedKey doc;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kDoc, 0, KEY_ALL_ACCESS, doc.Out()), ERROR_SUCCESS);
  ASSERT_EQ(SetString(doc.Get(), "App3", "/usr/bin/third"), ERROR_SUCCESS);
  EXPECT_EQ(SchemaOf(tdtest::ReadFile(UserHive())), 2);
  ExpectTheRows({"App2", "App1", "App3"});
  EXPECT_EQ(QueryBytes(doc.Get(), "APP3"), std::string("/usr/bin/third", 15));
  // A key made now gets an id of its own, not the deleted key's.
  ScopedKey made(CreateKey(doc.Get(), "New"));
  ASSERT_EQ(SetString(made.Get(), "v", "new"), ERROR_SUCCESS);
  ScopedKey top;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "", 0, KEY_READ, top.Out()), ERROR_SUCCESS);
  EXPECT_EQ(SubkeyNames(top.Get()), std::vector<std::string>{"Software"});
  EXPECT_EQ(SubkeyNames(doc.Get()), std::vector<std::string>{"New"});
  {
    ScopedDatabase db;
    ASSERT_EQ(sqlite3_open(UserHive().c_str(), db.Out()), SQLITE_OK);
    sqlite3_stmt *raw = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db.Get(), "SELECT id FROM keys WHERE name = 'New'", -1, &raw, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(raw, 0), 7);
    sqlite3_finalize(raw);
  }
  EXPECT_EQ(Listing(UserDir()), (std::vector<std::string>{"user.hive", "user.hive.lock"}));
}

}  // namespace
}  // namespace regtest
