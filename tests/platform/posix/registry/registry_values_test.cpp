// SPDX-License-Identifier: MIT
// Values: buffer edges of reading and enumerating, names without regard to case, creation order,
// access rights of a handle and the parameter checks.
#include <cstring>

#include "registry_fixture.h"

namespace regtest {
namespace {

// Shared by the fixture, which creates the key, and by the test that opens it again with other
// rights.
constexpr char kLibrary[] = "SOFTWARE\\Obrenti\\Tandrel\\Library";

class ValueTest : public RegistryTest {
 protected:
  // The base constructor has already pointed the environment at the temporary directory, so the
  // key lands in this test's own hive, and each test starts with the key empty. As a member of the
  // derived class, key_ is also released before that directory goes.
  ValueTest() : key_(CreateKey(HKEY_LOCAL_MACHINE, kLibrary)) {}
  ScopedKey key_;
};

// withBuffer false passes a null data pointer, which turns the query into one for the size. copied
// tells whether the data must arrive in the buffer.
struct QueryCase {
  DWORD bufferSize;
  bool withBuffer;
  LONG result;
  bool copied;
};

TEST_F(ValueTest, QueryCopiesOnlyWhenTheDataFitsWithItsNul) {
  ASSERT_EQ(SetString(key_.Get(), "DOC", "TDDLLDOC"), ERROR_SUCCESS);  // 9 bytes with the NUL
  const QueryCase cases[] = {
      {9, true, ERROR_SUCCESS, true},     // exactly, NUL included
      {8, true, ERROR_MORE_DATA, false},  // one byte short
      {0, true, ERROR_MORE_DATA, false}, {64, true, ERROR_SUCCESS, true},
      {0, false, ERROR_SUCCESS, false},  // size only
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.bufferSize);
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    // 99 is a marker: the type must be filled in for every case, also when the data does not fit.
    DWORD size = c.bufferSize, type = 99;
    EXPECT_EQ(RegQueryValueExA(key_.Get(), "DOC", nullptr, &type,
                               c.withBuffer ? reinterpret_cast<BYTE *>(buffer) : nullptr, &size),
              c.result);
    // The full size comes back whatever was offered, 0, 8, 9 or 64, so a caller can learn from a
    // failed call how much room it needs.
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    size_t written = c.copied ? 9 : 0;
    if (c.copied) {
      EXPECT_STREQ(buffer, "TDDLLDOC");
    }
    // Bytes past the data must still be '#'. For a size of 8 that means the whole buffer, as a
    // partial copy is not allowed; for 9 it means bytes 9 to 79.
    for (size_t i = written; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#') << "byte " << i;
  }
}

TEST_F(ValueTest, QueryResultCodes) {
  ASSERT_EQ(SetString(key_.Get(), "", "unnamed"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key_.Get(), "Doc", "TDDLLDOC"), ERROR_SUCCESS);
  // 4 bytes are too few for the 9 of "TDDLLDOC", which gives the last row its ERROR_MORE_DATA.
  DWORD reserved = 0, size = 4;
  BYTE buffer[4];
  // The rows also cover two parameter rules: reserved must be null, and a data buffer needs a
  // size. Only the last row uses the shared size, so a changed size reaches no other row.
  struct Case {
    const char *name;
    LPDWORD reserved;
    LPBYTE data;
    LPDWORD size;
    LONG result;
  } cases[] = {
      {"PIC", nullptr, nullptr, nullptr, ERROR_FILE_NOT_FOUND},
      {"doc", nullptr, nullptr, nullptr, ERROR_SUCCESS},  // any case reaches the value
      {"DOC", nullptr, nullptr, nullptr, ERROR_SUCCESS},
      {nullptr, nullptr, nullptr, nullptr, ERROR_SUCCESS},  // the unnamed value
      {"Doc", &reserved, nullptr, nullptr, ERROR_INVALID_PARAMETER},
      {"Doc", nullptr, buffer, nullptr, ERROR_INVALID_PARAMETER},
      {"Doc", nullptr, buffer, &size, ERROR_MORE_DATA},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    EXPECT_EQ(RegQueryValueExA(key_.Get(), c.name, c.reserved, nullptr, c.data, c.size), c.result);
  }
  // The empty name and null both mean the unnamed value. "unnamed" is 7 characters, 8 bytes with
  // the NUL.
  EXPECT_EQ(QueryBytes(key_.Get(), ""), std::string("unnamed", 8));
  EXPECT_EQ(QueryBytes(key_.Get(), nullptr), std::string("unnamed", 8));
}

TEST_F(ValueTest, DataIsStoredAsWrittenWithItsType) {
  // Zero bytes at both ends would cut the data short if it were handled as text, hence the
  // explicit length of 4.
  const std::string binary("\x00\x01\xff\x00", 4);
  ASSERT_EQ(RegSetValueExA(key_.Get(), "bin", 0, REG_BINARY,
                           reinterpret_cast<const BYTE *>(binary.data()), 4),
            ERROR_SUCCESS);
  // Null data is accepted with a length of 0, but refused with the length 3 on the next line.
  ASSERT_EQ(RegSetValueExA(key_.Get(), "empty", 0, REG_NONE, nullptr, 0), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key_.Get(), "bad", 0, REG_SZ, nullptr, 3), ERROR_INVALID_PARAMETER);
  DWORD type = 0;
  EXPECT_EQ(QueryBytes(key_.Get(), "bin", &type), binary);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  // Starts above zero, so that the check below shows the call wrote the 0.
  DWORD size = 10;
  EXPECT_EQ(RegQueryValueExA(key_.Get(), "empty", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_NONE));
}

// A large value is written in place after its row; replacing it, by a small or a large one, and a
// large one replacing a small one all keep the bytes and the value's place.
TEST_F(ValueTest, LargeValuesKeepTheirBytesAndPlace) {
  std::string large(3 << 20, '\0');
  // i * 7 alone repeats every 256 bytes and would make all blocks of 4096 alike. The second term
  // shifts each block by one: block 0 starts with 0, block 1 with 28672 + 1, which is 1 as a byte.
  // Swapped or repeated neighbours therefore show.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + i / 4096);
  const std::string small("small", 5);
  const std::string larger = large + "tail";
  auto set = [&](const char *name, const std::string &data) {
    return RegSetValueExA(key_.Get(), name, 0, REG_BINARY,
                          reinterpret_cast<const BYTE *>(data.data()), DWORD(data.size()));
  };
  ASSERT_EQ(set("first", large), ERROR_SUCCESS);
  ASSERT_EQ(set("second", small), ERROR_SUCCESS);
  EXPECT_EQ(QueryBytes(key_.Get(), "first"), large);
  // In turn small replaces small, larger replaces small, and large replaces larger. The cast is
  // needed because large is not const, and the list must have one pointer type.
  for (const std::string *data : {&small, &larger, static_cast<const std::string *>(&large)}) {
    ASSERT_EQ(set("second", *data), ERROR_SUCCESS);
    EXPECT_EQ(QueryBytes(key_.Get(), "second"), *data);
  }
  // Now the large value shrinks to 5 bytes. The order of names below shows that "first" was
  // replaced in its place and not deleted and added at the end.
  ASSERT_EQ(set("first", small), ERROR_SUCCESS);
  EXPECT_EQ(QueryBytes(key_.Get(), "first"), small);
  EXPECT_EQ(ValueNames(key_.Get()), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ValueTest, EnumeratedNameMustFitWithItsNul) {
  ASSERT_EQ(SetString(key_.Get(), "SEVENCH", "x"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key_.Get(), "EIGHTCHR", "x"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key_.Get(), "", "x"), ERROR_SUCCESS);
  // A name needs its length plus one byte for the NUL: "SEVENCH" fits in 8 and not in 7, and the
  // unnamed value still needs 1. On success the size given back leaves out the NUL. In the
  // ERROR_MORE_DATA rows the size offered equals the length of the name, so it reads the same
  // before and after.
  struct Case {
    DWORD index, bufferSize;
    LONG result;
    DWORD sizeOut;
    const char *name;  // what the buffer holds afterwards; null: untouched
  } cases[] = {
      {0, 8, ERROR_SUCCESS, 7, "SEVENCH"},
      {0, 7, ERROR_MORE_DATA, 7, nullptr},
      {1, 8, ERROR_MORE_DATA, 8, nullptr},
      {1, 9, ERROR_SUCCESS, 8, "EIGHTCHR"},
      {2, 1, ERROR_SUCCESS, 0, ""},
      {2, 0, ERROR_MORE_DATA, 0, nullptr},
      {3, 8, ERROR_NO_MORE_ITEMS, 8, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " size " << c.bufferSize);
    char name[16];
    std::memset(name, '#', sizeof name);
    DWORD size = c.bufferSize, type = 99;
    EXPECT_EQ(RegEnumValueA(key_.Get(), c.index, name, &size, nullptr, &type, nullptr, nullptr),
              c.result);
    EXPECT_EQ(size, c.sizeOut);
    // The empty name still writes one byte, its NUL, while a null name in the table means that not
    // a byte may change.
    size_t written = c.name ? std::strlen(c.name) + 1 : 0;
    if (c.name) {
      EXPECT_STREQ(name, c.name);
    }
    if (c.result == ERROR_SUCCESS) {
      EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    }
    for (size_t i = written; i < sizeof name; ++i) ASSERT_EQ(name[i], '#') << "byte " << i;
  }
}

TEST_F(ValueTest, EnumerationGivesDataLikeAQuery) {
  ASSERT_EQ(SetString(key_.Get(), "DOC", "TDDLLDOC"), ERROR_SUCCESS);
  char name[8], data[16];
  // data has 16 bytes, but the call is told 8, one too few for "TDDLLDOC" with its NUL.
  DWORD nameSize = sizeof name, dataSize = 8, type = 0;
  EXPECT_EQ(RegEnumValueA(key_.Get(), 0, name, &nameSize, nullptr, &type,
                          reinterpret_cast<BYTE *>(data), &dataSize),
            ERROR_MORE_DATA);
  EXPECT_EQ(dataSize, 9u);
  // Only the name size is set again. dataSize goes in as the 9 that the failed call reported,
  // which is just enough.
  nameSize = sizeof name;
  EXPECT_EQ(RegEnumValueA(key_.Get(), 0, name, &nameSize, nullptr, &type,
                          reinterpret_cast<BYTE *>(data), &dataSize),
            ERROR_SUCCESS);
  EXPECT_STREQ(data, "TDDLLDOC");
  EXPECT_STREQ(name, "DOC");
  EXPECT_EQ(RegEnumValueA(key_.Get(), 0, nullptr, &nameSize, nullptr, nullptr, nullptr, nullptr),
            ERROR_INVALID_PARAMETER);
  // As in a query, a data buffer without a size is refused.
  EXPECT_EQ(RegEnumValueA(key_.Get(), 0, name, &nameSize, nullptr, nullptr,
                          reinterpret_cast<BYTE *>(data), nullptr),
            ERROR_INVALID_PARAMETER);
}

TEST_F(ValueTest, NamesKeepTheirCaseAndPlace) {
  for (const char *name : {"DOC", "pic", "Jpg", "TXT"})
    ASSERT_EQ(SetString(key_.Get(), name, name), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key_.Get(), "PIC", "replaced"), ERROR_SUCCESS);  // keeps "pic" and its place
  // Deletion ignores case as well and removes "DOC". The value set next is therefore a new one,
  // stored as "Doc" after "TXT".
  ASSERT_EQ(RegDeleteValueA(key_.Get(), "doc"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key_.Get(), "Doc", "again"), ERROR_SUCCESS);  // a new value goes last
  EXPECT_EQ(ValueNames(key_.Get()), (std::vector<std::string>{"pic", "Jpg", "TXT", "Doc"}));
  EXPECT_EQ(QueryBytes(key_.Get(), "Pic"), std::string("replaced", 9));
  EXPECT_EQ(RegDeleteValueA(key_.Get(), "DOC"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key_.Get(), "DOC"), ERROR_FILE_NOT_FOUND);
}

TEST_F(ValueTest, HandleRightsLimitTheCalls) {
  ASSERT_EQ(SetString(key_.Get(), "DOC", "TDDLLDOC"), ERROR_SUCCESS);
  const BYTE data[] = "x";
  struct Case {
    REGSAM access;
    LONG query, set, remove;
  } cases[] = {
      {KEY_READ, ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
      {KEY_WRITE, ERROR_ACCESS_DENIED, ERROR_SUCCESS, ERROR_SUCCESS},
      {KEY_ALL_ACCESS, ERROR_SUCCESS, ERROR_SUCCESS, ERROR_SUCCESS},
  };
  // Each round sets "new" before deleting it, so a handle with write access finds it there, and
  // the next round starts without it. The size 2 is "x" and its NUL.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.access);
    ScopedKey key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kLibrary, 0, c.access, key.Out()), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key.Get(), "DOC", nullptr, nullptr, nullptr, &size), c.query);
    EXPECT_EQ(RegSetValueExA(key.Get(), "new", 0, REG_SZ, data, 2), c.set);
    EXPECT_EQ(RegDeleteValueA(key.Get(), "new"), c.remove);
  }
}

TEST_F(ValueTest, RootsHaveValuesOfTheirOwn) {
  // The machine hive exists already, because the fixture created key_ in it, so its root can take
  // a value. The value belongs to the root and must not show up in the key below.
  EXPECT_EQ(SetString(HKEY_LOCAL_MACHINE, "top", "t"), ERROR_SUCCESS);
  EXPECT_EQ(QueryBytes(HKEY_LOCAL_MACHINE, "TOP"), std::string("t", 2));
  EXPECT_EQ(ValueNames(key_.Get()), std::vector<std::string>{});
  // The user hive has not been created, and reading or writing its top does not create it.
  EXPECT_EQ(SetString(HKEY_CURRENT_USER, "top", "t"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "top", nullptr, nullptr, nullptr, nullptr),
            ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace regtest
