// SPDX-License-Identifier: MIT
// Keys: creation with class and disposition, paths, case, enumeration, deletion and handles.
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <map>

#include "registry_fixture.h"
#include "test_owners.h"
#include "win_text.h"

namespace regtest {
namespace {

using KeyTest = RegistryTest;

// The class recorded for each key of a hive, by name (as stored).
std::map<std::string, std::string> Classes(const std::string &hive) {
  // Reads the hive file with SQLite itself, past the registry calls, so it shows what was really
  // stored. The map goes by name alone: of two keys with one name under different parents, the
  // later row wins.
  std::map<std::string, std::string> out;
  ScopedDatabase db;
  EXPECT_EQ(sqlite3_open_v2(hive.c_str(), db.Out(), SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt *s = nullptr;
  // A row without a parent is left out, so the expected maps need not list it.
  EXPECT_EQ(sqlite3_prepare_v2(db.Get(), "SELECT name, class FROM keys WHERE parent IS NOT NULL",
                               -1, &s, nullptr),
            SQLITE_OK);
  // SQLite's text pointers last until the next step; assigning to std::string copies the bytes in
  // time.
  while (sqlite3_step(s) == SQLITE_ROW)
    out[reinterpret_cast<const char *>(sqlite3_column_text(s, 0))] =
        reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
  // The statement has to go before the connection: sqlite3_close refuses to close while one is
  // still open.
  sqlite3_finalize(s);
  return out;
}

TEST_F(KeyTest, CreateRecordsClassAndDispositionAndMakesMissingParents) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  char other[] = "Other";
  // Software gets a class of its own first, so that the check of the classes below shows that a
  // later creation passing through it leaves that class alone.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, other, 0, KEY_ALL_ACCESS, nullptr,
                            &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  ScopedKey software(key);
  // Software exists, while Obrenti, Tandrel and DOC are made by this one call. The missing parents
  // take the class of the call, "REG_SZ", and the disposition speaks of the last component.
  ScopedKey doc(CreateKey(HKEY_CURRENT_USER, "Software\\Obrenti\\Tandrel\\DOC", &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // The same path in other letter case opens the existing key and adds none, so the map below
  // still has four entries, spelled as first created.
  ScopedKey again(CreateKey(HKEY_CURRENT_USER, "SOFTWARE\\obrenti\\TANDREL\\doc", &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_EQ(
      Classes(UserHive()),
      (std::map<std::string, std::string>{
          {"Software", "Other"}, {"Obrenti", "REG_SZ"}, {"Tandrel", "REG_SZ"}, {"DOC", "REG_SZ"}}));
  // Both handles reach one key.
  ASSERT_EQ(SetString(doc.Get(), "App1", "/usr/bin/true"), ERROR_SUCCESS);
  // 13 characters and the literal's own NUL make 14 bytes. The value was set through the other
  // handle as "App1".
  EXPECT_EQ(QueryBytes(again.Get(), "app1"), std::string("/usr/bin/true", 14));
}

// In a batch that creates the hive, nothing is on the disk yet: the disposition is still the
// key's, as the batch holds it.
TEST_F(KeyTest, DispositionInABatchThatCreatesTheHive) {
  ASSERT_EQ(TDRegBeginBatch(), ERROR_SUCCESS);
  DWORD disposition = 0;
  ScopedKey made(CreateKey(HKEY_CURRENT_USER, "Software\\Obrenti", &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // The key is so far held by the open batch, and this second creation must find it there, in any
  // letter case.
  ScopedKey again(CreateKey(HKEY_CURRENT_USER, "software\\obrenti", &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  ASSERT_EQ(TDRegEndBatch(TRUE), ERROR_SUCCESS);
  // The handle was opened inside the batch and must still work after the commit. An error here
  // would fail the check in SubkeyNames, which accepts no end but ERROR_NO_MORE_ITEMS.
  EXPECT_EQ(SubkeyNames(made.Get()), std::vector<std::string>{});
}

TEST_F(KeyTest, PathsSkipEmptyComponents) {
  ScopedKey made(CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Obrenti"));
  // The value marks the key, so that each spelling below is shown to reach this one and not
  // another key.
  ASSERT_EQ(SetString(made.Get(), "mark", "m"), ERROR_SUCCESS);
  for (const char *path :
       {"SOFTWARE\\Obrenti", "software\\OBRENTI\\", "\\SOFTWARE\\Obrenti", "SOFTWARE\\\\Obrenti"}) {
    SCOPED_TRACE(path);
    ScopedKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, key.Out()), ERROR_SUCCESS);
    EXPECT_EQ(QueryBytes(key.Get(), "mark"), std::string("m", 2));
  }
  // Without a component left, the path names the root itself, which the listing of its one subkey
  // shows.
  for (const char *top : {"", "\\", static_cast<const char *>(nullptr)}) {
    ScopedKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, top, 0, KEY_READ, key.Out()), ERROR_SUCCESS);
    EXPECT_EQ(SubkeyNames(key.Get()), std::vector<std::string>{"SOFTWARE"});
  }
}

TEST_F(KeyTest, OpenResultCodes) {
  ScopedKey made(CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Obrenti"));
  // Starts as something other than null, so that the check after the failed open shows that the
  // call cleared it.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, nullptr),
            ERROR_INVALID_PARAMETER);
  // SOFTWARE exists under the machine root, yet a bad root is reported as an invalid handle and
  // not as a missing key.
  EXPECT_EQ(
      RegOpenKeyExA(reinterpret_cast<HKEY>(uintptr_t{0x80000000}), "SOFTWARE", 0, KEY_READ, &key),
      ERROR_INVALID_HANDLE);
  // Below an open handle.
  ScopedKey sub;
  // An empty path below a handle opens that same key once more.
  EXPECT_EQ(RegOpenKeyExA(made.Get(), "", 0, KEY_READ, sub.Out()), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExA(made.Get(), "Tandrel", 0, KEY_READ, sub.Out()), ERROR_FILE_NOT_FOUND);
}

TEST_F(KeyTest, CreatingBelowAHandleNeedsItsRight) {
  ScopedKey made(CreateKey(HKEY_CURRENT_USER, "Software\\Obrenti"));
  ScopedKey reader;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, reader.Out()), ERROR_SUCCESS);
  ScopedKey sub;
  DWORD disposition = 0;
  // Creating a key that already exists amounts to opening it, so a handle with KEY_READ is enough.
  EXPECT_EQ(RegCreateKeyExA(reader.Get(), "Obrenti", 0, nullptr, 0, KEY_READ, nullptr, sub.Out(),
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  // Here the key would have to be made, and the parent handle lacks the right to create subkeys.
  EXPECT_EQ(
      RegCreateKeyExA(reader.Get(), "New", 0, nullptr, 0, KEY_READ, nullptr, sub.Out(), nullptr),
      ERROR_ACCESS_DENIED);
  // The right is taken from the parent handle, opened with full access; that the new key is asked
  // for with KEY_READ does not matter.
  EXPECT_EQ(
      RegCreateKeyExA(made.Get(), "New", 0, nullptr, 0, KEY_READ, nullptr, sub.Out(), &disposition),
      ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // Subkey 0 exists, so it is the missing name buffer and size that are refused.
  EXPECT_EQ(RegEnumKeyExA(reader.Get(), 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            ERROR_INVALID_PARAMETER);
}

TEST_F(KeyTest, SubkeysEnumerateInCreationOrderWithNameEdges) {
  for (const char *name : {"SEVENCH", "eightchr", "A"})
    ScopedKey k(CreateKey(HKEY_CURRENT_USER, name));
  // The temporary closes its handle at once. The path reaches the existing "eightchr" and adds a
  // child below it, so the top level keeps its three names and their spelling.
  ScopedKey(CreateKey(HKEY_CURRENT_USER, "EIGHTCHR\\below"));
  EXPECT_EQ(SubkeyNames(HKEY_CURRENT_USER), (std::vector<std::string>{"SEVENCH", "eightchr", "A"}));
  // One byte more than the size passed to the calls, as a guard against writing past it.
  char name[9];
  std::memset(name, '#', sizeof name);
  DWORD size = 8;
  // "eightchr" needs 9 bytes with its NUL and is offered 8: the call fails and leaves the buffer
  // as it was, with no shortened name in it.
  EXPECT_EQ(RegEnumKeyExA(HKEY_CURRENT_USER, 1, name, &size, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(std::string(name, sizeof name), std::string(9, '#'));
  // "SEVENCH" and its NUL fill the 8 bytes exactly. The size given back is 7, without the NUL, and
  // the guard byte stays.
  EXPECT_EQ(RegEnumKeyExA(HKEY_CURRENT_USER, 0, name, &size, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(name[8], '#');
}

TEST_F(KeyTest, DeleteTreeRemovesEverythingBelow) {
  {
    // This makes a, b and c together; the next line then opens b. The block closes these handles
    // before the tree is deleted.
    ScopedKey a(CreateKey(HKEY_CURRENT_USER, "a\\b\\c"));
    ScopedKey b(CreateKey(HKEY_CURRENT_USER, "a\\b"));
    ScopedKey keep(CreateKey(HKEY_CURRENT_USER, "a\\keep"));
    ASSERT_EQ(SetString(a.Get(), "v", "1"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(b.Get(), "v", "2"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(keep.Get(), "v", "3"), ERROR_SUCCESS);
  }
  EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "A\\B"), ERROR_SUCCESS);
  // The first call, in other letter case, has already removed the key, so a second one finds
  // nothing.
  EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "a\\b"), ERROR_FILE_NOT_FOUND);
  ScopedKey key;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "a\\b\\c", 0, KEY_READ, key.Out()),
            ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "a\\keep", 0, KEY_ALL_ACCESS, key.Out()),
            ERROR_SUCCESS);
  EXPECT_EQ(QueryBytes(key.Get(), "v"), std::string("3", 2));
  // Gives the key a subkey beside its value "v", so that emptying it has both kinds to remove.
  ScopedKey child(CreateKey(key.Get(), "child"));
  // An empty subkey empties the key itself, which stays.
  EXPECT_EQ(RegDeleteTreeA(key.Get(), ""), ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(key.Get()), std::vector<std::string>{});
  EXPECT_EQ(SubkeyNames(key.Get()), std::vector<std::string>{});
  // A write through the same handle shows that the key was emptied and not deleted; otherwise this
  // would give ERROR_KEY_DELETED.
  EXPECT_EQ(SetString(key.Get(), "after", "x"), ERROR_SUCCESS);
}

TEST_F(KeyTest, HandleToADeletedKeyReportsIt) {
  ScopedKey old(CreateKey(HKEY_CURRENT_USER, "a\\b"));
  ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "a"), ERROR_SUCCESS);
  ScopedKey recreated(CreateKey(HKEY_CURRENT_USER, "a\\b"));  // same path, another key
  // A handle belongs to the key it was opened on and not to the path. Every call below must
  // therefore report the deletion, although a key with the same path exists again.
  HKEY h = old.Get();
  char name[8];
  DWORD size = sizeof name;
  HKEY sub = nullptr;
  EXPECT_EQ(RegQueryValueExA(h, "v", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  EXPECT_EQ(SetString(h, "v", "x"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegEnumValueA(h, 0, name, &size, nullptr, nullptr, nullptr, nullptr),
            ERROR_KEY_DELETED);
  EXPECT_EQ(RegEnumKeyExA(h, 0, name, &size, nullptr, nullptr, nullptr, nullptr),
            ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteValueA(h, "v"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteTreeA(h, ""), ERROR_KEY_DELETED);
  // An empty path would succeed on a live handle, as it names the key itself.
  EXPECT_EQ(RegOpenKeyExA(h, "", 0, KEY_READ, &sub), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCreateKeyExA(h, "c", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_KEY_DELETED);
  // The refused write of "v" must not have landed in the new key of the same path.
  EXPECT_EQ(ValueNames(recreated.Get()), std::vector<std::string>{});
}

TEST_F(KeyTest, CloseAcceptsOnlyLiveHandlesAndRoots) {
  // Held as a bare HKEY, because the test closes it itself and goes on using the dead value.
  HKEY key = CreateKey(HKEY_CURRENT_USER, "a");
  int notAHandle = 0;
  // A valid address that no call gave out as a handle, to be refused like null.
  HKEY bogus = reinterpret_cast<HKEY>(&notAHandle);
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The first close ended the handle, so a second one is an error, as is the write through it
  // below.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetString(key, "v", "x"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExA(bogus, "v", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegDeleteTreeA(nullptr, "a"), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace regtest

namespace regtest {
namespace {

// Only single-byte letters fold: under code page 932 the second byte of a double-byte character
// stays as it is, so ア (83 41) and ヂ (83 61) name two keys and two values; a and A one.
TEST_F(KeyTest, NamesFoldOnlySingleByteLetters) {
  TDSetCodePage(932);
  ScopedKey top(CreateKey(HKEY_CURRENT_USER, "Names"));
  // The second bytes are those of 'A' and 'a'. Folding byte by byte would merge the first two
  // names, leaving two keys where three are expected.
  for (const char *name : {"\x83\x41", "\x83\x61", "a"}) {
    ScopedKey sub(CreateKey(top.Get(), name));
    EXPECT_EQ(SetString(top.Get(), name, name), ERROR_SUCCESS);
  }
  // "A" folds to "a": no fourth key or value appears, the stored spelling stays "a", and the
  // value's data becomes "A".
  ScopedKey same(CreateKey(top.Get(), "A"));
  EXPECT_EQ(SetString(top.Get(), "A", "A"), ERROR_SUCCESS);
  EXPECT_EQ(SubkeyNames(top.Get()), (std::vector<std::string>{"\x83\x41", "\x83\x61", "a"}));
  EXPECT_EQ(ValueNames(top.Get()), (std::vector<std::string>{"\x83\x41", "\x83\x61", "a"}));
  // Two bytes of the character and the NUL. Data equal to the name shows that neither value
  // overwrote the other.
  EXPECT_EQ(QueryBytes(top.Get(), "\x83\x61"), std::string("\x83\x61", 3));
  EXPECT_EQ(QueryBytes(top.Get(), "a"), std::string("A", 2));
  // Every check after the switch is an EXPECT, so a failed one still lets the test get here and
  // put the code page back.
  TDSetCodePage(0);
}

// The registry's limits: a key name of 255 bytes, a value name of 16,383, 512 levels.
TEST_F(KeyTest, NamesAndDepthAreBounded) {
  std::string levels;
  // The last backslash leaves an empty component, which is skipped, so the path has exactly 512
  // levels.
  for (int i = 0; i < 512; ++i) levels += "k\\";
  ScopedKey deepest(CreateKey(HKEY_CURRENT_USER, levels.c_str()));
  ScopedKey below;
  char keyClass[] = "";
  struct Case {
    const char *what;
    std::function<LONG()> call;
    LONG result;
  } cases[] = {
      {"a 255-byte key name",
       [] {
         // The temporary string and ScopedKey live until the whole call expression ends, so both
         // pointers hold during the call.
         return RegCreateKeyExA(HKEY_CURRENT_USER, std::string(255, 'n').c_str(), 0, nullptr, 0,
                                KEY_READ, nullptr, ScopedKey().Out(), nullptr);
       },
       ERROR_SUCCESS},
      {"a 256-byte key name",
       [&] {
         return RegCreateKeyExA(HKEY_CURRENT_USER, std::string(256, 'n').c_str(), 0, keyClass, 0,
                                KEY_READ, nullptr, below.Out(), nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"opening one",
       [&] {
         // A name over the limit is a bad parameter even when opening, and not
         // ERROR_FILE_NOT_FOUND.
         return RegOpenKeyExA(HKEY_CURRENT_USER, std::string(256, 'n').c_str(), 0, KEY_READ,
                              below.Out());
       },
       ERROR_INVALID_PARAMETER},
      {"level 513 below a handle",
       [&] {
         // The path is one component long, so it fails only if the depth is counted from the root
         // and not from the handle.
         return RegCreateKeyExA(deepest.Get(), "k", 0, keyClass, 0, KEY_READ, nullptr, below.Out(),
                                nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"20,000 levels",
       [&] {
         std::string path;
         // Every name is short, so the depth alone is what this path breaks.
         for (int i = 0; i < 20000; ++i) path += "k\\";
         return RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, keyClass, 0, KEY_READ, nullptr,
                                below.Out(), nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"a 16,383-byte value name",
       [&] { return SetString(deepest.Get(), std::string(16383, 'v').c_str(), "x"); },
       ERROR_SUCCESS},
      {"a 16,384-byte value name",
       [&] { return SetString(deepest.Get(), std::string(16384, 'v').c_str(), "x"); },
       ERROR_INVALID_PARAMETER},
      {"reading one",
       [&] {
         // As with keys, reading with too long a name is refused and not answered with
         // ERROR_FILE_NOT_FOUND.
         return RegQueryValueExA(deepest.Get(), std::string(16384, 'v').c_str(), nullptr, nullptr,
                                 nullptr, nullptr);
       },
       ERROR_INVALID_PARAMETER},
  };
  for (const auto &c : cases) EXPECT_EQ(c.call(), c.result) << c.what;
}

}  // namespace
}  // namespace regtest
