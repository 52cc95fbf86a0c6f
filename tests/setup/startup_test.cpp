// SPDX-License-Identifier: MIT
// Start-up: the library key and its default rows, the list of extensions, the first extension.
#include <QApplication>
#include <filesystem>
#include <map>

#include "default_rows.h"
#include "setup_app.h"
#include "setup_fixture.h"

// Indexes at which the listing of values fails, as a damaged key's would; -1 fails every index.
std::vector<int> theFailingIndexes;
// Counts the calls that reach the wrapper below. The failing-index test sets it to 0 just before
// it runs the dialog, so the value is meaningful only after such a reset.
int theEnumerations = 0;

// The __real_ and __wrap_ names follow the linker's --wrap option: calls to RegEnumValueA from
// other object files land in the wrapper, which reaches the actual function through the __real_
// name. Both declarations must keep the signature of RegEnumValueA, since C linkage gives the
// linker no types to compare.
extern "C" LONG __real_RegEnumValueA(HKEY, DWORD, LPSTR, LPDWORD, LPDWORD, LPDWORD, LPBYTE,
                                     LPDWORD);
extern "C" LONG __wrap_RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize,
                                     LPDWORD reserved, LPDWORD type, LPBYTE data,
                                     LPDWORD dataSize) {
  // Counting comes before the failure check, so refused calls count too; that is how a listing
  // that never gives up on a damaged key shows.
  ++theEnumerations;
  for (int failing : theFailingIndexes) {
    // The -1 test stands apart because -1 as a DWORD is 4294967295 and would match that index
    // alone. With {0, 2}, calls for 0 and 2 are refused while 1 reaches the registry.
    if (failing == -1 || static_cast<DWORD>(failing) == index) return ERROR_ACCESS_DENIED;
  }
  return __real_RegEnumValueA(key, index, name, nameSize, reserved, type, data, dataSize);
}

namespace setuptest {
namespace {

using StartupTest = SetupTest;

// The default rows' extensions, sorted as the extension box sorts them.
QStringList SortedExtensions(const std::vector<std::string> &extensions) {
  QStringList sorted;
  for (const std::string &extension : extensions) sorted.append(QString::fromStdString(extension));
  // Ignoring case puts doc before JPG; a comparison by character code would put it after TXT.
  sorted.sort(Qt::CaseInsensitive);
  return sorted;
}

TEST_F(StartupTest, FirstRunWritesTheDefaultRowsInOrderAndListsThemSorted) {
  const std::vector<std::string> extensions = tdtest::DefaultExtensions();
  RunSetup([&](SetupView &view) {
    EXPECT_EQ(view.ExtensionRows(), SortedExtensions(extensions));
    EXPECT_EQ(view.Extensions()->currentText(), SortedExtensions(extensions).first());
    EXPECT_EQ(QApplication::focusWidget(), view.Extensions());
    // Escape ends the modal dialog. Without it RunSetup would not return, and the checks of the
    // store below would not be reached.
    view.Key(Qt::Key_Escape);
  });
  // The store keeps the order of the default table although the box lists the same rows sorted, so
  // this compares with the unsorted list.
  EXPECT_EQ(ValueNames(HKEY_LOCAL_MACHINE, kLibraryKey), extensions);
  for (const tdtest::DefaultRow &row : tdtest::kDefaultRows) {
    std::optional<StoredValue> value = ReadValue(HKEY_LOCAL_MACHINE, kLibraryKey, row.extension);
    // Ends the test before an empty optional is dereferenced.
    ASSERT_TRUE(value) << row.extension;
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    // The terminating NUL belongs to the stored bytes of a REG_SZ, and a std::string built from
    // the library name lacks it, so it is added here.
    EXPECT_EQ(value->bytes, std::string(row.library) + '\0');
  }
}

TEST_F(StartupTest, LaterRunsWriteNothingEvenWhenRowsWereDeleted) {
  // This run creates the library key with its default rows. The runs after it find the key and
  // must take it as it stands.
  RunSetup([](SetupView &view) { view.Key(Qt::Key_Escape); });
  ScopedKey key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kLibraryKey.c_str(), 0, KEY_ALL_ACCESS, key.Out()),
            ERROR_SUCCESS);
  std::vector<std::string> kept = tdtest::DefaultExtensions();
  RegDeleteValueA(key.Get(), kept.back().c_str());
  // Keeps the expectation in step with the store: the last default row is gone from both, and the
  // next run must not bring it back.
  kept.pop_back();
  RunSetup([&](SetupView &view) {
    EXPECT_EQ(view.ExtensionRows(), SortedExtensions(kept));
    view.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(ValueNames(HKEY_LOCAL_MACHINE, kLibraryKey), kept);

  // Removes the remaining values but not the key itself. An existing key without rows is thus
  // distinguished from a missing one, which would get the defaults.
  for (const std::string &extension : kept) RegDeleteValueA(key.Get(), extension.c_str());
  key.Reset();
  // Drops what the earlier runs may have reported, so that the final check speaks of the run with
  // the emptied key alone.
  Messages().clear();
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.Extensions()->count(), 0);
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(ValueNames(HKEY_LOCAL_MACHINE, kLibraryKey).empty());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StartupTest, ExtensionsSortWithoutRegardToCaseAndLongNamesAreLeftOut) {
  std::string library = FakeLibrary("fake_two");
  // The rows are written unsorted and in mixed case. SEVENCH has seven characters and is listed;
  // LONGNAME has eight and is left out, without a message.
  WriteLibraryKey({{"PIC", library},
                   {"doc", library},
                   {"LONGNAME", library},
                   {"TXT", library},
                   {"JPG", library},
                   {"SEVENCH", library}});
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.ExtensionRows(), QStringList({"doc", "JPG", "PIC", "SEVENCH", "TXT"}));
    EXPECT_EQ(view.Extensions()->currentText(), "doc");
    // The extension keeps the case in which the library key spells it; it is not turned into
    // capitals.
    EXPECT_EQ(std::string(view.dialog.m_strExtension), "doc");
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
  // The key formed from doc is the one TDDISP opens for DOC.
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, ExtensionKey("DOC")));
}

// One case of a listing that fails: the indexes to refuse and the rows that must still appear. The
// rows are AAA to DDD at indexes 0 to 3, so refusing index 1 loses BBB only.
struct FailingIndexes {
  const char *what;
  std::vector<int> indexes;
  QStringList listed;
  // GoogleTest finds this function by the argument's type and prints the case's name instead of
  // the raw bytes of the struct.
  friend void PrintTo(const FailingIndexes &value, std::ostream *out) { *out << value.what; }
};

class FailingIndexTest : public SetupTest, public ::testing::WithParamInterface<FailingIndexes> {
 protected:
  // The list of failing indexes is global and outlives the fixture. Clearing it in the destructor
  // also covers a test that ended early, and keeps later tests from meeting refused calls.
  ~FailingIndexTest() override { theFailingIndexes.clear(); }
};

TEST_P(FailingIndexTest, AFailedIndexIsSkippedAndAKeyFailingAtEveryIndexEnds) {
  std::string library = FakeLibrary("fake_two");
  WriteLibraryKey({{"AAA", library}, {"BBB", library}, {"CCC", library}, {"DDD", library}});
  // Set only after the rows are written, so that arranging the store is not disturbed by the
  // failures.
  theFailingIndexes = GetParam().indexes;
  theEnumerations = 0;
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.ExtensionRows(), GetParam().listed);
    view.Key(Qt::Key_Escape);
  });
  // With -1 every call is refused, so the end of the values is never reported and the listing must
  // stop by itself. The limit is deliberately far above the four rows; it tells a bounded search
  // from an endless one, not an exact count.
  EXPECT_LT(theEnumerations, 1000);
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Indexes, FailingIndexTest,
                         ::testing::Values(FailingIndexes{"None", {}, {"AAA", "BBB", "CCC", "DDD"}},
                                           FailingIndexes{"Second", {1}, {"AAA", "CCC", "DDD"}},
                                           FailingIndexes{"FirstAndThird", {0, 2}, {"BBB", "DDD"}},
                                           FailingIndexes{"Every", {-1}, {}}),
                         [](const ::testing::TestParamInfo<FailingIndexes> &info) {
                           // The text becomes part of the test's name, so each must be unique and
                           // made of letters and digits.
                           return info.param.what;
                         });

TEST_F(StartupTest, KeyWithoutValuesGivesAnEmptyDialogAndNoMessage) {
  // The key exists but holds no rows. That must not count as a first run, so no defaults are
  // written and, with nothing to select, the controls stay empty.
  CreateKey(HKEY_LOCAL_MACHINE, kLibraryKey);
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.Extensions()->count(), 0);
    EXPECT_EQ(view.Types()->count(), 0);
    EXPECT_EQ(view.Version()->text(), "");
    EXPECT_EQ(view.Path()->text(), "");
    EXPECT_FALSE(view.Set()->isEnabled());
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(ValueNames(HKEY_LOCAL_MACHINE, kLibraryKey).empty());
}

std::map<std::string, std::string> FileBytes(const std::string &dir) {
  // Keyed by file name, so comparing two such maps notices a file that was added or removed as
  // well as changed contents.
  std::map<std::string, std::string> bytes;
  for (const auto &entry : std::filesystem::directory_iterator(dir))
    bytes[entry.path().filename()] = tdtest::ReadFile(entry.path());
  return bytes;
}

// The machine store as an ordinary user meets it: hive files without write bits, which the
// registry takes as read-only even for their owner. Returns the files' bytes, by name.
std::map<std::string, std::string> MakeMachineStoreReadOnly(const std::string &dir) {
  namespace fs = std::filesystem;
  // The given permissions replace the old ones, which takes away the write bits of owner, group
  // and others alike.
  for (const fs::directory_entry &entry : fs::directory_iterator(dir))
    fs::permissions(entry.path(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::map<std::string, std::string> bytes = FileBytes(dir);
  // An empty store would make the later before-and-after comparison pass without proving anything.
  EXPECT_FALSE(bytes.empty());
  return bytes;
}

TEST_F(StartupTest, UserWhoMayNotWriteTheMachineStoreReadsItAndStoresIntoTheirOwn) {
  WriteLibraryKey({{"DOC", "TDDLLDOC"}, {"PIC", "TDDLLPIC"}, {"JPG", "TDDLLJPG"}});
  WriteText(HKEY_CURRENT_USER, ExtensionKey("DOC"), "App1", "/opt/word");
  WriteText(HKEY_CURRENT_USER, ExtensionKey("JPG"), "App2", "/opt/progressive");
  std::map<std::string, std::string> before = MakeMachineStoreReadOnly(machine_.Path());
  HKEY denied;
  // Confirms that the store really refuses writing before the dialog runs; otherwise the rest
  // would pass for a user with full access too.
  ASSERT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kLibraryKey.c_str(), 0, KEY_ALL_ACCESS, &denied),
            ERROR_SUCCESS);

  std::string viewer = files_.Script("viewer", "exit 0");
  RunSetup([&viewer](SetupView &view) {
    EXPECT_EQ(view.ExtensionRows(), QStringList({"DOC", "JPG", "PIC"}));
    EXPECT_EQ(view.TypeRows(), QStringList({"Microsoft Word Document File", "Plain Text File"}));
    EXPECT_EQ(view.Version()->text(), "1.00");
    EXPECT_EQ(view.Path()->text(), "/opt/word");
    view.ChooseExtension("JPG");
    EXPECT_EQ(view.TypeRows(), QStringList({"Standard Encoded File", "Progressive Encoded File"}));
    // Row 1 is the second type, whose path is kept under App2; the path typed next must therefore
    // replace /opt/progressive.
    view.ChooseType(1);
    EXPECT_EQ(view.Path()->text(), "/opt/progressive");
    view.TypePath(QString::fromStdString(viewer));
    view.Click(view.Set());
    EXPECT_EQ(view.Path()->text().toStdString(), viewer);
    EXPECT_FALSE(view.Set()->isEnabled());
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
  std::optional<StoredValue> stored = ReadValue(HKEY_CURRENT_USER, ExtensionKey("JPG"), "App2");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->bytes, viewer + '\0');
  // Byte for byte the same machine store: the new path went to the user's store only.
  EXPECT_EQ(FileBytes(machine_.Path()), before);
}

TEST_F(StartupTest, MissingKeyInAStoreTheUserMayNotWriteGives197AndAnEmptyDialog) {
  // An unrelated key gives the machine store a hive file to make read-only, while the library key
  // stays missing.
  CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Other");
  std::map<std::string, std::string> before = MakeMachineStoreReadOnly(machine_.Path());
  // Taken while the dialog is open, because the message's owner is compared after the dialog has
  // gone.
  HWND dialogWindow = nullptr;
  RunSetup([&](SetupView &view) {
    dialogWindow = view.dialog.GetSafeHwnd();
    EXPECT_EQ(view.Extensions()->count(), 0);
    EXPECT_EQ(view.Types()->count(), 0);
    EXPECT_EQ(view.Version()->text(), "");
    EXPECT_EQ(view.Path()->text(), "");
    view.Key(Qt::Key_Escape);
  });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, StringText(197));
  EXPECT_EQ(Messages()[0].type, static_cast<UINT>(MB_ICONERROR));
  // The same name that the test program passes to QApplication as its first argument.
  EXPECT_EQ(Messages()[0].caption, "tdsetup_tests");
  EXPECT_EQ(Messages()[0].owner, dialogWindow);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kLibraryKey));
  EXPECT_EQ(FileBytes(machine_.Path()), before);
}

// The library key in a hive made by a newer version of Tandrel, found at start-up or on choosing an
// extension: one message says so, where 197 would ask to install again.
struct NewerStore {
  const char *what;
  bool atStartUp;
  friend void PrintTo(const NewerStore &value, std::ostream *out) { *out << value.what; }
};

class NewerStoreTest : public SetupTest, public ::testing::WithParamInterface<NewerStore> {};

TEST_P(NewerStoreTest, SaysTheSettingsWereMadeByANewerVersion) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}, {"BBB", FakeLibrary("fake_two")}});
  const tdtest::StoreDirs dirs{machine_.Path(), user_.Path()};
  // For the start-up case the hive is changed before the dialog opens; the other case changes it
  // under the open dialog, after a start without messages.
  if (GetParam().atStartUp) dirs.MakeHiveNewer(HKEY_LOCAL_MACHINE);
  RunSetup([&](SetupView &view) {
    if (!GetParam().atStartUp) {
      EXPECT_TRUE(Messages().empty());
      dirs.MakeHiveNewer(HKEY_LOCAL_MACHINE);
      view.ChooseExtension("BBB");
    }
    view.Key(Qt::Key_Escape);
  });
  ASSERT_EQ(Messages().size(), 1u);
  // Guards the next comparison: were the string missing from the table, two empty texts would
  // match.
  EXPECT_NE(StringText(IDS_SETTINGS_NEWER), "");
  EXPECT_EQ(Messages()[0].text, StringText(IDS_SETTINGS_NEWER));
  EXPECT_EQ(Messages()[0].type, static_cast<UINT>(MB_ICONERROR));
}

INSTANTIATE_TEST_SUITE_P(Cases, NewerStoreTest,
                         ::testing::Values(NewerStore{"AtStartUp", true},
                                           NewerStore{"OnChoosingAnExtension", false}),
                         [](const ::testing::TestParamInfo<NewerStore> &info) {
                           return info.param.what;
                         });

TEST_F(StartupTest, OpensWithTheFirstTypeShownAndSetDisabled) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}});
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "/opt/first");
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.TypeRows(), QStringList({"Fake Type 1", "Fake Type 2"}));
    // value(0) gives a null pointer when nothing is selected, so a missing selection fails the
    // check instead of reading past the list.
    EXPECT_EQ(view.Types()->selectedItems().value(0), view.Types()->item(0));
    EXPECT_EQ(view.Version()->text(), "1.00");
    EXPECT_EQ(view.Path()->text(), "/opt/first");
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "/opt/first");
    // Types are numbered from 1 and rows from 0, so the first row is type 1 and reads App1.
    EXPECT_EQ(view.dialog.m_nAppNumber, 1);
    EXPECT_FALSE(view.Set()->isEnabled());
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StartupTest, TheProgramsOwnSelectionRunsTheExtensionHandlerOnce) {
  // A library with a count of zero makes the handler report 199 each time it runs. The number of
  // messages therefore counts the runs: a second one would mean that filling the box and selecting
  // its first row both triggered it.
  WriteLibraryKey({{"AAA", FakeLibrary("fake_count0")}});
  RunSetup([](SetupView &view) { view.Key(Qt::Key_Escape); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, StringText(199));
}

}  // namespace
}  // namespace setuptest
