// SPDX-License-Identifier: MIT
// tdreg's export and import: the REGEDIT4 text round trip, deletions, and malformed files that
// are refused whole with the line named.
#include <algorithm>
#include <filesystem>

#include "tdreg_fixture.h"
#include "test_env.h"
#ifndef _WIN32
#include <sqlite3.h>
#include <sys/stat.h>

#include "test_owners.h"
#endif

namespace tdregtest {
namespace {

using ImportExport = TdregTest;

// What a hand-written file may hold; the export of it must carry every byte, name case, type and
// order, and read back to the same export.
const std::string kFile =
    "REGEDIT4\r\n"
    "\r\n"
    "; a comment\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Obrenti\\Tandrel\\Library]\r\n"
    "\"DOC\"=\"TDDLLDOC\"\r\n"
    "\"pic\"=\"TDDLLPIC\"\r\n"
    "@=\"unnamed\"\r\n"
    "\"Quote\\\"d \\\\ name\"=\"C:\\\\Program Files\\\\\\\"x\\\"\"\r\n"
    "\"DOC\"=\"replaced, keeps its place\"\r\n"
    "\n"
    "[HKLM\\SOFTWARE\\Obrenti\\Tandrel\\Empty]\n"
    "\n"
    "[HKCU\\Software\\Obrenti\\Tandrel\\JPG]\n"
    "\"Count\"=dword:0000002A\n"
    "\"Short\"=dword:7\n"
    "\"Bytes\"=hex:00,01,  ff ,\\\n"
    "   10\n"
    "\"Empty\"=hex:\n"
    "\"NoNul\"=hex(1):41,42\n"
    "\"Multi\"=hex(7):61,00,62,00,00\n"
    "\"Odd\"=hex(4):01,02\n"
    "\"Lines\"=hex(1):61,0a,62,00\n"
    "\"Big\"=hex(abc):" +
    [] {
      std::string list;
      for (int i = 0; i < 100; ++i) list += (i ? "," : "") + std::string(i % 2 ? "ab" : "cd");
      return list;
    }() +
    "\n";

TEST_F(ImportExport, ExportReadsBackToTheSameStore) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine enumerates a key's values in the order of their names, and an export of "
                  "everything is the prefix's whole registry; tools_wine_test.py's round trip "
                  "holds values in name order";
#endif
  EXPECT_EQ(Ok({"import", "-"}, kFile), "");
  const std::string exported = Ok({"export"});
  const std::vector<std::string> expectedLines = {
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE]\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n",
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Obrenti\\Tandrel\\Library]\n"
      "\"DOC\"=\"replaced, keeps its place\"\n"
      "\"pic\"=\"TDDLLPIC\"\n"
      "@=\"unnamed\"\n"
      "\"Quote\\\"d \\\\ name\"=\"C:\\\\Program Files\\\\\\\"x\\\"\"\n\n",
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Obrenti\\Tandrel\\Empty]\n\n",
      "[HKEY_CURRENT_USER\\Software\\Obrenti\\Tandrel\\JPG]\n"
      "\"Count\"=dword:0000002a\n"
      "\"Short\"=dword:00000007\n"
      "\"Bytes\"=hex:00,01,ff,10\n"
      "\"Empty\"=hex:\n"
      "\"NoNul\"=hex(1):41,42\n"
      "\"Multi\"=hex(7):61,00,62,00,00\n"
      "\"Odd\"=hex(4):01,02\n"
      "\"Lines\"=hex(1):61,0a,62,00\n"
      "\"Big\"=hex(abc):cd,ab,",
  };
  size_t at = 0;
  for (const auto &part : expectedLines) {
    size_t found = exported.find(part, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order:\n"
                                        << part << "\nin:\n"
                                        << exported;
    at = found + part.size();
  }
  // Long hex data is wrapped within 80 columns.
  for (size_t start = 0, end; (end = exported.find('\n', start)) != std::string::npos;
       start = end + 1)
    EXPECT_LE(end - start, 80u) << exported.substr(start, end - start);
  EXPECT_EQ(Ok({"get", "HKCU\\Software\\Obrenti\\Tandrel\\JPG", "Multi"}),
            "hex(7):61,00,62,00,00\n");
  EXPECT_EQ(Ok({"get", "HKCU\\Software\\Obrenti\\Tandrel\\JPG", "NoNul"}), "AB\n");

  // Into another store, from a file this time, and out again.
  const std::string file = dir_.Write("exported.reg", exported);
  EXPECT_EQ(Ok({"import", file}, "", 1), "");
  EXPECT_EQ(Ok({"export"}, "", 1), exported);
  EXPECT_EQ(Ok({"export", "HKCU\\Software\\Obrenti\\Tandrel\\JPG"}, "", 1),
            "REGEDIT4\n\n" + exported.substr(exported.find(
                                 "[HKEY_CURRENT_USER\\Software\\Obrenti\\Tandrel\\JPG]")));
}

#ifndef _WIN32
// Of the hive files: one that is missing.
TEST_F(ImportExport, ExportLeavesOutAMissingHive) {
  Ok({"set", "HKCU\\Software", "v", "x"});
  EXPECT_EQ(Ok({"export"}),
            "REGEDIT4\n\n[HKEY_CURRENT_USER]\n\n[HKEY_CURRENT_USER\\Software]\n\"v\"=\"x\"\n\n");
  EXPECT_EQ(Tdreg({"export", "HKLM"}).exitCode, 3);
}

#endif

TEST_F(ImportExport, ImportDeletesKeysAndValues) {
  Ok({"set", "HKLM\\SOFTWARE\\Obrenti\\Tandrel\\Library", "DOC", "TDDLLDOC"});
  Ok({"set", "HKLM\\SOFTWARE\\Obrenti\\Tandrel\\Library", "PIC", "TDDLLPIC"});
  Ok({"set", "HKLM\\SOFTWARE\\Obrenti\\Gone\\Below", "x", "y"});
  Ok({"import", "-"},
     "REGEDIT4\n\n"
     "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\obrenti\\GONE]\n"
     "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\NeverWas]\n"
     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Obrenti\\Tandrel\\Library]\n"
     "\"doc\"=-\n"
     "\"NeverWas\"=-\n");
  EXPECT_EQ(Ok({"list", "HKLM\\SOFTWARE\\Obrenti\\Tandrel\\Library"}), "PIC\n");
  EXPECT_EQ(Tdreg({"list", "HKLM\\SOFTWARE\\Obrenti\\Gone"}).exitCode, 3);
}

#ifndef _WIN32
// A configuration-management tool pushes the same file again and again: once it is in, an import
// leaves the hive file alone, and one change in the file replaces it once more.
TEST_F(ImportExport, ImportThatChangesNothingLeavesTheHiveFileAlone) {
  std::string file =
      "REGEDIT4\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Obrenti\\Tandrel\\DOC]\n"
      "\"App1\"=\"/usr/bin/wordproc\"\n"
      "\"App2\"=\"/usr/bin/editor\"\n"
      "\"Gone\"=-\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\NeverWas]\n";
  Ok({"import", "-"}, file);
  struct stat before;
  ASSERT_EQ(stat(MachineHive().c_str(), &before), 0);
  Ok({"import", "-"}, file);
  // Differently cased names are the same names.
  Ok({"import", "-"},
     "REGEDIT4\n\n[HKLM\\software\\obrenti\\tandrel\\doc]\n\"app1\"=\"/usr/bin/wordproc\"\n");
  struct stat after;
  ASSERT_EQ(stat(MachineHive().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  // A value of another type is a change, though its bytes are the same.
  Ok({"import", "-"},
     "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Obrenti\\Tandrel\\DOC]\n"
     "\"App2\"=hex(2):2f,75,73,72,2f,62,69,6e,2f,65,64,69,74,6f,72,00\n");
  ASSERT_EQ(stat(MachineHive().c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_NE(Ok({"export", "HKLM\\SOFTWARE\\Obrenti\\Tandrel\\DOC"}).find("hex(2):"),
            std::string::npos);
}

#endif

TEST_F(ImportExport, MalformedFileIsRefusedWholeWithItsLine) {
  const std::string good = "REGEDIT4\n\n[HKCU\\Software\\Good]\n\"a\"=\"b\"\n";
  struct Case {
    std::string text;
    int line;
    const char *message;
  } cases[] = {
      {"", 1, "the first line must be REGEDIT4"},
      {"Windows Registry Editor Version 5.00\n\n[HKCU\\x]\n", 1, "REGEDIT4"},
      {"\n\nREGEDIT5\n", 3, "REGEDIT4"},
      {good + "[HKCU\\Software\\Bad\n", 5, "a key line must end in ]"},
      {good + "[HKEY_CLASSES_ROOT\\x]\n", 5, "HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER"},
      {good + "[]\n", 5, "HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER"},
      {good + "[-HKEY_CURRENT_USER]\n", 5, "a root key cannot be deleted"},
      {"REGEDIT4\n\"a\"=\"b\"\n", 2, "a value must follow a [KEY] line"},
      {good + "[-HKCU\\x]\n\"a\"=\"b\"\n", 6, "a deleted key cannot have values"},
      {good + "\"a\"\n", 5, "followed by ="},
      {good + "\"a=\"b\"\n", 5, "followed by ="},
      {good + "\"a\"=\"b\n", 5, "closing double quote is missing"},
      {good + "\"a\"=\"b\"c\n", 5, "nothing may follow"},
      {good + "\"a\\n\"=\"b\"\n", 5, "backslash in quotes"},
      {good + "\"a\"=dword:123456789\n", 5, "dword: needs 1 to 8 hexadecimal digits"},
      {good + "\"a\"=dword:\n", 5, "dword:"},
      {good + "\"a\"=dword:-1\n", 5, "dword:"},
      {good + "\"a\"=hex:1,2,3g\n", 5, "hex data"},
      {good + "\"a\"=hex:01,,02\n", 5, "hex data"},
      {good + "\"a\"=hex:100\n", 5, "hex data"},
      {good + "\"a\"=hex:01,\n", 5, "hex data"},
      {good + "\"a\"=hex(:01\n", 5, "hex(N):"},
      {good + "\"a\"=hex(123456789):01\n", 5, "hex(N):"},
      {good + "\"a\"=qword:1\n", 5, "the data must be"},
      {good + "\"a\"=\n", 5, "the data must be"},
      {good + "\"a\"=hex:01,\\\n02,\\\n", 5, "continues past the end"},
      {good + "\"a\"=hex:01,\\\n  zz\n", 5, "hex data"},
      {good + "garbage\n", 5, "a line must be"},
      {good + std::string("\"a\"=\"\0\"\n", 8) + "[x\n", 6, "a key line"},
      // A NUL would shorten the name to another one.
      {good + std::string("\"a\0b\"=\"c\"\n", 10), 5, "name cannot hold a NUL byte"},
      {good + std::string("\"\0\"=\"c\"\n", 8), 5, "name cannot hold a NUL byte"},
      {good + std::string("[HKCU\\Software\\Good\0Bad]\n", 25), 5, "name cannot hold a NUL"},
      {good + std::string("[-HKCU\\Software\\Good\\\0]\n", 24), 5, "name cannot hold a NUL"},
      {good + "\"a\\\n" + std::string("\0b\"=\"c\"\n", 8), 5, "name cannot hold a NUL"},
      {good + "\"a\\0b\"=\"c\"\n", 5, "backslash in quotes"},
  };
  int store = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    auto r = Tdreg({"import", "-"}, c.text, ++store);
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "tdreg: -:" + std::to_string(c.line) + ": ");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
#ifdef _WIN32
    // Each change lands when made: the good section before the bad line stays.
    const bool applied = c.text.rfind(good, 0) == 0;
#else
    // Nothing was applied, not even the good section before the bad line.
    const bool applied = false;
#endif
    EXPECT_EQ(Tdreg({"list", "HKCU\\Software\\Good"}, "", store).exitCode, applied ? 0 : 3);
  }
}

#ifndef _WIN32
// The rest stands on the store of hive files and on Linux's own limits: a failed import that
// leaves the store as it was (on Windows each change lands when made), ulimit, localedef's
// locales and crafted SQLite hives.
// An import that fails while it is applied, or is cut off by the file system, leaves the store
// exactly as it was: the key too deep to create comes last, after thousands of good values.
TEST_F(ImportExport, FailedImportLeavesTheStoreAsItWas) {
  Ok({"set", "HKCU\\Software\\Kept", "a", "old"});
  Ok({"set", "HKLM\\SOFTWARE\\Kept", "a", "old"});
  std::string text =
      "REGEDIT4\n\n[HKCU\\Software\\Kept]\n\"a\"=\"new\"\n[HKLM\\SOFTWARE\\Kept]\n\"a\"=\"new\"\n";
  text += "[HKCU\\Software\\Many]\n";
  for (int i = 0; i < 5000; ++i)
    text += "\"v" + std::to_string(i) + "\"=\"" + std::string(100, 'x') + "\"\n";
  std::string tooDeep = "HKCU";
  for (int i = 0; i < 513; ++i) tooDeep += "\\k";
  const std::string file = dir_.Write("import.reg", text);
  const std::string deep = dir_.Write("deep.reg", text + "[" + tooDeep + "]\n");
  const std::string before = Ok({"export"});
  struct Case {
    const char *what;
    std::string program;
    std::vector<std::string> args;
    const char *message;  // of tdreg's one line; null when a signal ended it
  } cases[] = {
      {"a key below the depth limit",
       tdtest::BuiltProgram("tdreg"),
       {"import", deep},
       "deeper, than the registry allows"},
      // The hives are small; the copy that takes the import's values is not.
      {"a file size limit, ignored",
       "/bin/sh",
       {"-c", "trap '' XFSZ; ulimit -f 64; exec \"$0\" import \"$1\"",
        tdtest::BuiltProgram("tdreg"), file},
       "the disk is full"},
      {"a file size limit, its signal",
       "/bin/sh",
       {"-c", "ulimit -f 64; exec \"$0\" import \"$1\"", tdtest::BuiltProgram("tdreg"), file},
       nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Run(c.program, c.args);
    EXPECT_NE(r.exitCode, 0);
    if (c.message) ExpectOneErrorLine(r, c.message);
    EXPECT_EQ(Ok({"export"}), before);
  }
  Ok({"import", file});
  EXPECT_EQ(Ok({"get", "HKLM\\SOFTWARE\\Kept", "a"}), "new\n");
  const std::string names = Ok({"list", "HKCU\\Software\\Many"});
  EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 5000);
}

// Whether text is the first (or, fromEnd, the last) whole characters of a key whose levels are
// all made of the same characters, the backslash that starts each among them.
bool WholeCharactersOf(const std::string &text, const std::vector<std::string> &level,
                       bool fromEnd) {
  std::string made;
  for (size_t i = 0; made.size() < text.size(); ++i) {
    const std::string &c = level[fromEnd ? level.size() - 1 - i % level.size() : i % level.size()];
    made = fromEnd ? c + made : made + c;
  }
  return made == text;
}

// The error that names a key far too deep is one line cut to its start and its end, each made of
// whole characters of the locale's code page, whichever byte a cut falls on.
TEST_F(ImportExport, LongErrorLineIsCutBetweenCharacters) {
  tdtest::TempDir locales;
  const bool shiftJis = tdtest::MakeLocale(locales, "ja_JP.SJIS", "ja_JP", "SHIFT_JIS");
  struct Case {
    const char *locale;
    std::vector<std::string> level;  // the characters of every level of the key
  } cases[] = {
      {"C.UTF-8", {"\\", "k"}},
      {"C.UTF-8", {"\\", "\xE8\xA1\xA8"}},  // 表
      {"C.UTF-8", {"\\", "\xE8\xA1\xA8", "a", "b"}},
      {"ja_JP.SJIS", {"\\", "\x83\x41"}},  // ア: its second byte is "A"
      {"ja_JP.SJIS", {"\\", "\x83\x41", "x"}},
  };
  const std::string cause = ": a name is longer, or a key deeper, than the registry allows\n";
  for (const auto &c : cases) {
    std::string level;
    for (const auto &character : c.level) level += character;
    SCOPED_TRACE(std::string(c.locale) + " " + level);
    if (std::string(c.locale) == "ja_JP.SJIS" && !shiftJis) {
      ADD_FAILURE() << "localedef could not make ja_JP.SJIS";
      continue;
    }
    std::string key = "HKCU";
    for (int i = 0; i < 200000; ++i) key += level;
    const std::string file = dir_.Write("deep.reg", "REGEDIT4\n\n[" + key + "]\n");
    tdtest::RunOptions options = StoreOptions();
    options.env["LOCPATH"] = locales.Path();
    options.env["LC_ALL"] = c.locale;
    auto r = tdtest::Run(tdtest::BuiltProgram("tdreg"), {"import", file}, options);
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, cause);
    EXPECT_LE(r.err.size(), 1000u);
    const std::string start = "tdreg: " + file + ":3: HKEY_CURRENT_USER";
    const size_t ellipsis = r.err.find("...");
    ASSERT_EQ(r.err.rfind(start, 0), 0u) << r.err;
    ASSERT_NE(ellipsis, std::string::npos) << r.err;
    ASSERT_GE(r.err.size(), ellipsis + 3 + cause.size());
    ASSERT_EQ(r.err.substr(r.err.size() - cause.size()), cause);
    EXPECT_TRUE(
        WholeCharactersOf(r.err.substr(start.size(), ellipsis - start.size()), c.level, false))
        << r.err;
    EXPECT_TRUE(WholeCharactersOf(
        r.err.substr(ellipsis + 3, r.err.size() - cause.size() - ellipsis - 3), c.level, true))
        << r.err;
  }
}

// Whatever runs out of memory, tdreg ends with one line and exit 1, not an abort, and the store
// is as it was. A value far larger than the address space allowed is imported, read and exported.
TEST_F(ImportExport, RunningOutOfMemoryIsOneLine) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
#endif
  const std::string big =
      "REGEDIT4\n\n[HKCU\\Software\\Big]\n\"v\"=\"" + std::string(24 << 20, 'x') + "\"\n";
  const std::string file = dir_.Write("big.reg", big);
  Ok({"import", file}, "", 1);
  Ok({"set", "HKCU\\Software\\Kept", "a", "old"});
  const std::string before = Ok({"export"});
  const std::string folder = dir_.File("config0/tandrel");
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto filesBefore = listing();
  struct Case {
    const char *what;
    std::vector<std::string> args;
    int store;
  } cases[] = {
      {"import", {"import", file}, 0},
      {"import from standard input", {"import", "-"}, 0},
      {"get", {"get", "HKCU\\Software\\Big", "v"}, 1},
      {"export", {"export"}, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"-c", "ulimit -v 40000; exec \"$0\" \"$@\" <\"$TDTEST_INPUT\"",
                                     tdtest::BuiltProgram("tdreg")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    tdtest::RunOptions options = StoreOptions(c.store);
    options.env["TDTEST_INPUT"] = file;
    auto r = tdtest::Run("/bin/sh", args, options);
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "");
  }
  EXPECT_EQ(Ok({"export"}), before);
  EXPECT_EQ(listing(), filesBefore);
}

// Changes a hive behind the registry's back, as only a hostile or broken writer would.
void Craft(const std::string &hive, const char *sql) {
  ScopedDatabase db;
  ASSERT_EQ(sqlite3_open(hive.c_str(), db.Out()), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db.Get(), sql, nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db.Get());
}

// A hive whose keys lead back to themselves cannot make export, enumeration or a deletion go on
// for ever: each ends, and the deletion leaves the top key in place.
TEST_F(ImportExport, CraftedHiveCannotMakeThemLoop) {
  struct Case {
    const char *what;
    const char *sql;
    const char *exportMessage;
    std::string subkeys;  // of A, as the REGEDIT4 text shows them
  } cases[] = {
      {"a child with an empty name, which names its parent again",
       "INSERT INTO keys(parent, name, fold, class) SELECT id, '', '', '' FROM keys WHERE name = "
       "'A'",
       "HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\: the hive file is damaged",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\n\"v\"=\"1\"\n\n"},
      {"the top key made a child of its own grandchild",
       "UPDATE keys SET parent = (SELECT id FROM keys WHERE name = 'A'), name = 'Top', fold = "
       "'TOP' WHERE id = 1",
       "a name is longer, or a key deeper, than the registry allows",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\n\"v\"=\"1\"\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\Top]"
       "\n"},
  };
  const std::string header = "REGEDIT4\n\n";
  int store = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Ok({"set", "HKLM\\SOFTWARE\\A", "v", "1"}, "", ++store);
    Craft(MachineHive(store), c.sql);
    auto r = Tdreg({"export", "HKLM\\SOFTWARE\\A"}, "", store);
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, c.exportMessage);
    // Written as it walks: the sections up to the failure are there.
    EXPECT_EQ(r.out.substr(0, header.size() + c.subkeys.size()), header + c.subkeys);
    Ok({"delete", "HKLM\\SOFTWARE\\A"}, "", store);
    EXPECT_EQ(Ok({"export"}, "", store),
              header + "[HKEY_LOCAL_MACHINE]\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n");
  }
}

#endif

}  // namespace
}  // namespace tdregtest
