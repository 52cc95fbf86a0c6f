// Start-up: the library key and its default rows, the list of extensions, the first extension.
#include <QApplication>
#include <filesystem>

#include "setup_app.h"
#include "setup_fixture.h"

namespace setuptest {
namespace {

using StartupTest = SetupTest;

TEST_F(StartupTest, FirstRunWritesTheDefaultRowsInOrderAndListsThemSorted) {
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.extensionRows(), QStringList({"DOC", "JPG", "PIC"}));
    EXPECT_EQ(view.extensions()->currentText(), "DOC");
    EXPECT_EQ(QApplication::focusWidget(), view.extensions());
    view.key(Qt::Key_Escape);
  });
  EXPECT_EQ(ValueNames(HKEY_LOCAL_MACHINE, kLibraryKey), (std::vector<std::string>{"DOC", "PIC", "JPG"}));
  for (auto [name, library] : {std::pair{"DOC", "TDDLLDOC"}, {"PIC", "TDDLLPIC"}, {"JPG", "TDDLLJPG"}}) {
    std::optional<StoredValue> value = ReadValue(HKEY_LOCAL_MACHINE, kLibraryKey, name);
    ASSERT_TRUE(value) << name;
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value->bytes, std::string(library) + '\0');
  }
}

TEST_F(StartupTest, LaterRunsWriteNothingEvenWhenRowsWereDeleted) {
  RunSetup([](SetupView &view) { view.key(Qt::Key_Escape); });
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kLibraryKey.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  RegDeleteValueA(key, "JPG");
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.extensionRows(), QStringList({"DOC", "PIC"}));
    view.key(Qt::Key_Escape);
  });
  EXPECT_EQ(ValueNames(HKEY_LOCAL_MACHINE, kLibraryKey), (std::vector<std::string>{"DOC", "PIC"}));

  RegDeleteValueA(key, "DOC");
  RegDeleteValueA(key, "PIC");
  RegCloseKey(key);
  Messages().clear();
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.extensions()->count(), 0);
    view.key(Qt::Key_Escape);
  });
  EXPECT_TRUE(ValueNames(HKEY_LOCAL_MACHINE, kLibraryKey).empty());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StartupTest, ExtensionsSortWithoutRegardToCaseAndLongNamesAreLeftOut) {
  std::string library = FakeLibrary("fake_two");
  WriteLibraryKey({{"PIC", library}, {"doc", library}, {"LONGNAME", library}, {"TXT", library}, {"JPG", library},
                   {"SEVENCH", library}});
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.extensionRows(), QStringList({"doc", "JPG", "PIC", "SEVENCH", "TXT"}));
    EXPECT_EQ(view.extensions()->currentText(), "doc");
    EXPECT_EQ(std::string(view.dialog.m_strExtension), "doc");
    view.key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
  // The key formed from doc is the one TDDISP opens for DOC.
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, ExtensionKey("DOC")));
}

TEST_F(StartupTest, KeyWithoutValuesGivesAnEmptyDialogAndNoMessage) {
  CreateKey(HKEY_LOCAL_MACHINE, kLibraryKey);
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.extensions()->count(), 0);
    EXPECT_EQ(view.types()->count(), 0);
    EXPECT_EQ(view.version()->text(), "");
    EXPECT_EQ(view.path()->text(), "");
    EXPECT_FALSE(view.set()->isEnabled());
    view.key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(ValueNames(HKEY_LOCAL_MACHINE, kLibraryKey).empty());
}

TEST_F(StartupTest, UserWhoMayNotWriteTheMachineStoreGets197AndAnEmptyDialog) {
  RunSetup([](SetupView &view) { view.key(Qt::Key_Escape); });
  namespace fs = std::filesystem;
  for (const fs::directory_entry &entry : fs::directory_iterator(machine.path())) {
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  fs::permissions(machine.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  Messages().clear();
  HWND dialogWindow = nullptr;
  RunSetup([&](SetupView &view) {
    dialogWindow = view.dialog.GetSafeHwnd();
    EXPECT_EQ(view.extensions()->count(), 0);
    EXPECT_EQ(view.types()->count(), 0);
    EXPECT_EQ(view.version()->text(), "");
    EXPECT_EQ(view.path()->text(), "");
    view.key(Qt::Key_Escape);
  });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, StringText(197));
  EXPECT_EQ(Messages()[0].type, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(Messages()[0].caption, "tdsetup_tests");
  EXPECT_EQ(Messages()[0].owner, dialogWindow);
  // The key is still there for TDDISP to read.
  EXPECT_EQ(ValueNames(HKEY_LOCAL_MACHINE, kLibraryKey), (std::vector<std::string>{"DOC", "PIC", "JPG"}));
}

TEST_F(StartupTest, OpensWithTheFirstTypeShownAndSetDisabled) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}});
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "/opt/first");
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.typeRows(), QStringList({"Fake Type 1", "Fake Type 2"}));
    EXPECT_EQ(view.types()->selectedItems().value(0), view.types()->item(0));
    EXPECT_EQ(view.version()->text(), "1.00");
    EXPECT_EQ(view.path()->text(), "/opt/first");
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "/opt/first");
    EXPECT_EQ(view.dialog.m_nAppNumber, 1);
    EXPECT_FALSE(view.set()->isEnabled());
    view.key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
}

TEST_F(StartupTest, TheProgramsOwnSelectionRunsTheExtensionHandlerOnce) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_count0")}});
  RunSetup([](SetupView &view) { view.key(Qt::Key_Escape); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, StringText(199));
}

}  // namespace
}  // namespace setuptest
