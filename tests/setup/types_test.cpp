// SPDX-License-Identifier: MIT
// Choosing an extension lists its library's types and version; choosing a type shows its
// application.
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "command_line.h"
#include "default_rows.h"
#include "open_plan.h"
#include "run_program.h"
#include "setup_fixture.h"
#include "tddll.h"
#include "win_loader.h"

namespace setuptest {
namespace {

using TypesTest = SetupTest;

// The descriptions of every type of the built library file.
QStringList TypesOfBuiltLibrary(const std::string &file) {
  // Must stay in scope while the two function pointers are used, since they point into the loaded
  // library.
  ScopedLibrary library(LoadLibraryA(tdtest::BuiltProgram(file + ".so").c_str()));
  auto pGetAppCount = (TDDLLGETAPPCOUNT)GetProcAddress(library.Get(), "TDDllGetAppCount");
  auto pGetAppInfo = (TDDLLGETAPPINFO)GetProcAddress(library.Get(), "TDDllGetAppInfo");
  QStringList types;
  // An empty list makes the caller's check fail with the file's name, where calling a null pointer
  // would end the whole test program.
  if (pGetAppCount == nullptr || pGetAppInfo == nullptr) return types;
  char description[TDDLL_DESCRIPTION_SIZE];
  // Type numbers run from 1 up to and including the count. A type whose description call does not
  // return 1 is skipped, so the list can be shorter than the count.
  for (int type = 1; type <= pGetAppCount(); ++type)
    if (pGetAppInfo(type, description) == 1) types.append(QString::fromUtf8(description));
  return types;
}

// Each default row names the library built beside the programs, found by its name alone.
TEST_F(TypesTest, TheDefaultRowsServeTheSystemsLibraries) {
  RunSetup([](SetupView &view) {
    for (const tdtest::DefaultRow &row : tdtest::kDefaultRows) {
      view.ChooseExtension(row.extension);
      // The expected rows come from loading the built file directly, by its path, whereas the
      // dialog finds it through the name in the registry row. Equal lists show that the name led
      // to that same library.
      QStringList types = TypesOfBuiltLibrary(row.file);
      EXPECT_FALSE(types.isEmpty()) << row.file;
      EXPECT_EQ(view.TypeRows(), types) << row.extension;
      EXPECT_EQ(view.Version()->text(), "1.00") << row.extension;
    }
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TypesTest, ChoosingATypeShowsItsStoredPathAndCreatesTheExtensionKey) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}, {"BBB", FakeLibrary("fake_three")}});
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App2", "/opt/second");
  RunSetup([this](SetupView &view) {
    // Row 1 is type 2, so its path comes from App2.
    view.ChooseType(1);
    EXPECT_EQ(view.Path()->text(), "/opt/second");
    EXPECT_EQ(view.dialog.m_nAppNumber, 2);
    EXPECT_FALSE(view.Set()->isEnabled());

    view.ChooseType(0);
    // No App1 was stored, so the box must be emptied rather than keep the path of the type shown
    // before.
    EXPECT_EQ(view.Path()->text(), "");
    EXPECT_FALSE(view.Set()->isEnabled());

    // A typed path gives way to the stored one, and Set stays enabled.
    view.TypePath("/opt/typed");
    EXPECT_TRUE(view.Set()->isEnabled());
    view.ChooseType(1);
    EXPECT_EQ(view.Path()->text(), "/opt/second");
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "/opt/second");
    EXPECT_TRUE(view.Set()->isEnabled());

    // Merely listing BBB must not create its key; choosing it does, and the key starts without
    // values.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, ExtensionKey("BBB")));
    view.ChooseExtension("BBB");
    EXPECT_EQ(view.TypeRows(), QStringList({"Fake Type 1", "Fake Type 2", "Fake Type 3"}));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, ExtensionKey("BBB")));
    EXPECT_TRUE(ValueNames(HKEY_CURRENT_USER, ExtensionKey("BBB")).empty());
    EXPECT_EQ(view.Path()->text(), "");
    view.Key(Qt::Key_Escape);
    EXPECT_TRUE(Messages().empty());
  });
}

TEST_F(TypesTest, OtherButtonsThanTheLeftChooseNoTypeAndKeepTheTypedPath) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}});
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App2", "/opt/second");
  RunSetup([](SetupView &view) {
    // The typed path serves as a marker. Choosing row 1 would replace it with /opt/second, and
    // choosing row 0 again would empty the box, so either shows up in the checks below.
    view.TypePath("/opt/typed");
    QListWidget *list = view.Types();
    QPoint row1 = list->visualItemRect(list->item(1)).center();
    // A right press may open a context menu whose own event loop would hold up the simulated
    // clicks; this closes it. Whether a menu appeared is not checked.
    WhenShown menu(OpenPopup, [](QWidget *popup) { popup->close(); });
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
      QTest::mousePress(list->viewport(), button, Qt::NoModifier, row1);
      // The move of one pixel between press and release also covers a selection made by dragging.
      QTest::mouseMove(list->viewport(), row1 + QPoint(0, 1));
      QTest::mouseRelease(list->viewport(), button, Qt::NoModifier, row1);
    }
    EXPECT_EQ(list->selectedItems().value(0), list->item(0));
    EXPECT_EQ(view.dialog.m_nAppNumber, 1);
    EXPECT_EQ(view.Path()->text(), "/opt/typed");
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "/opt/typed");
    view.Key(Qt::Key_Escape);
  });
}

TEST_F(TypesTest, ArrowKeysOnTheClosedExtensionBoxChooseToo) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}, {"BBB", FakeLibrary("fake_three")}});
  RunSetup([](SetupView &view) {
    // The key goes to the box without dropping it down, so the choice moves from AAA to BBB with
    // no popup involved.
    QTest::keyClick(view.Extensions(), Qt::Key_Down);
    EXPECT_EQ(std::string(view.dialog.m_strExtension), "BBB");
    EXPECT_EQ(view.Types()->count(), 3);
    view.Key(Qt::Key_Escape);
  });
}

TEST_F(TypesTest, ChoosingTheSameExtensionAgainReadsEverythingAgain) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}});
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "/opt/first");
  RunSetup([](SetupView &view) {
    view.ChooseType(1);
    // Type 2 is chosen and a path typed, so the row, the path and the type number all differ from
    // what a fresh reading of AAA gives.
    view.TypePath("/opt/typed");
    // The current row does not change here, so a signal sent only on a change of index would not
    // start the reading. The choice itself has to.
    view.ChooseExtension("AAA");
    EXPECT_EQ(view.Types()->selectedItems().value(0), view.Types()->item(0));
    EXPECT_EQ(view.Path()->text(), "/opt/first");
    EXPECT_EQ(view.dialog.m_nAppNumber, 1);
    // Reading everything again does not undo the enabling that came with the typing.
    EXPECT_TRUE(view.Set()->isEnabled());
    view.Key(Qt::Key_Escape);
  });
}

// A library that fails in one particular way, and how far the dialog gets before it notices.
struct FaultyLibrary {
  const char *what;
  // A name or path for the library row; "bogus" is a marker that the test replaces with a file of
  // its own.
  std::string library;
  bool listsItsTypes;  // the failure comes after the types were listed
  friend void PrintTo(const FaultyLibrary &value, std::ostream *out) { *out << value.what; }
};

class FaultyLibraryTest : public SetupTest, public ::testing::WithParamInterface<FaultyLibrary> {};

TEST_P(FaultyLibraryTest, Gives199AndKeepsWhatTheDialogShowed) {
  std::string library = GetParam().library;
  // The file can be written only here: the temporary directory belongs to the running fixture,
  // while the parameters are built without one.
  if (library == "bogus") library = files_.Write("bogus.so", "not a library\n");
  // AAA's version of 2.05 and its second type, chosen below, differ from what a freshly chosen
  // library would usually show, so values left in place can be told from newly read ones.
  WriteLibraryKey({{"AAA", FakeLibrary("fake_v205")}, {"ZZZ", library}});
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App2", "/opt/second");
  RunSetup([this](SetupView &view) {
    view.ChooseType(1);
    view.ChooseExtension("ZZZ");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, StringText(199));
    EXPECT_EQ(Messages()[0].type, static_cast<UINT>(MB_ICONERROR));
    // The types are listed before the version is read. When the version fails, the list is already
    // the new one with its first row selected, while the version, the path and the type number
    // still belong to AAA.
    if (GetParam().listsItsTypes) {
      EXPECT_EQ(view.TypeRows(), QStringList({"Fake Type 1", "Fake Type 2", "Fake Type 3"}));
      EXPECT_EQ(view.Types()->selectedItems().value(0), view.Types()->item(0));
    } else {
      EXPECT_EQ(view.TypeRows(), QStringList({"Fake Type 1", "Fake Type 2"}));
      EXPECT_EQ(view.Types()->selectedItems().value(0), view.Types()->item(1));
    }
    EXPECT_EQ(view.Version()->text(), "2.05");
    EXPECT_EQ(view.Path()->text(), "/opt/second");
    EXPECT_EQ(view.dialog.m_nAppNumber, 2);
    // The extension is taken over before the library is tried, so it names ZZZ even though the
    // load failed.
    EXPECT_EQ(std::string(view.dialog.m_strExtension), "ZZZ");
    view.Key(Qt::Key_Escape);
  });
}

// Only NoVersion fails after the list was filled. The other cases fail earlier: on the count, a
// missing function, or the loading itself.
INSTANTIATE_TEST_SUITE_P(
    Libraries, FaultyLibraryTest,
    ::testing::Values(FaultyLibrary{"CountZero", FakeLibrary("fake_count0"), false},
                      FaultyLibrary{"CountNegative", FakeLibrary("fake_negative"), false},
                      FaultyLibrary{"CountIntMax", FakeLibrary("fake_int_max"), false},
                      FaultyLibrary{"CountMillion", FakeLibrary("fake_million"), false},
                      FaultyLibrary{"CountAboveBound", FakeLibrary("fake_above_bound"), false},
                      FaultyLibrary{"NoCount", FakeLibrary("fake_no_count"), false},
                      FaultyLibrary{"NoInfo", FakeLibrary("fake_no_info"), false},
                      FaultyLibrary{"NotFound", "TDDLLNONE", false},
                      FaultyLibrary{"NotALibrary", "bogus", false},
                      FaultyLibrary{"NoVersion", FakeLibrary("fake_no_version"), true}),
    [](const ::testing::TestParamInfo<FaultyLibrary> &info) { return info.param.what; });

TEST_F(TypesTest, ACountAtTheBoundListsEveryType) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_at_bound")}});
  RunSetup([](SetupView &view) {
    // 65535 is the largest count accepted; fake_above_bound among the faulty libraries covers the
    // far side. The assertion also stops before back() could be called on an empty list.
    ASSERT_EQ(view.Types()->count(), 65535);
    EXPECT_EQ(view.TypeRows().back(), "Fake Type 65535");
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TypesTest, ADescriptionTooLongOrUnterminatedIsCutWithinItsBuffer) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_unterminated")}, {"BBB", FakeLibrary("fake_4096")}});
  RunSetup([](SetupView &view) {
    // The first description is cut to 255 characters, which leaves room for the NUL in 256 bytes.
    // The second must come out whole, which shows that the overlong text did not spill into the
    // next reading.
    const QStringList expected({QString(255, 'd'), "Fake Type 2"});
    EXPECT_EQ(view.TypeRows(), expected);
    view.ChooseExtension("BBB");
    EXPECT_EQ(view.TypeRows(), expected);
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TypesTest, ARowThatTheListCutsOffShowsWholeInATooltip) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_unterminated")}});
  RunSetup([](SetupView &view) {
    QListWidget *list = view.Types();
    auto hover = [list](int row) {
      QPoint at = list->visualItemRect(list->item(row)).center();
      // The help event is sent directly, so the test does not wait for the hover delay. It carries
      // the position twice: relative to the viewport to find the row, and on the screen to place
      // the tooltip.
      QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
      QApplication::sendEvent(list->viewport(), &help);
    };
    // The fitting row is tried first; after the other one, a tooltip still on screen would spoil
    // this check.
    hover(1);
    EXPECT_FALSE(QToolTip::isVisible()) << "a row that fits has no tooltip";
    hover(0);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString(255, 'd'));
    // A tooltip is a window of the shared application and could otherwise outlast this dialog.
    QToolTip::hideText();
    view.Key(Qt::Key_Escape);
  });
}

TEST_F(TypesTest, VersionsShowMajorPointMinorInTwoDigits) {
  // A high byte of 128 or more is shown unsigned.
  WriteLibraryKey({{"A", FakeLibrary("fake_two")},
                   {"B", FakeLibrary("fake_v205")},
                   {"C", FakeLibrary("fake_v110")},
                   {"D", FakeLibrary("fake_v8105")}});
  RunSetup([](SetupView &view) {
    QStringList shown;
    // A is already current when the loop starts, and choosing it again reads it again. The minor
    // number is padded, so 5 shows as 05, and in the last case a high byte of 0x81 shows as 129,
    // where a signed byte would give -127.
    for (const char *extension : {"A", "B", "C", "D"}) {
      view.ChooseExtension(extension);
      shown.append(view.Version()->text());
    }
    EXPECT_EQ(shown, QStringList({"1.00", "2.05", "1.10", "129.05"}));
    view.Key(Qt::Key_Escape);
  });
}

TEST_F(TypesTest, LibraryWhoseDescriptionsAllFailListsNothingAndReadsApp0) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_no_descriptions")}});
  // With no row to select, the type number is 0 and the path is read from App0. Storing a value
  // there makes that reading visible.
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App0", "/opt/zero");
  RunSetup([](SetupView &view) {
    EXPECT_EQ(view.Types()->count(), 0);
    EXPECT_EQ(view.dialog.m_nAppNumber, 0);
    EXPECT_EQ(view.Path()->text(), "/opt/zero");
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
}

// Each form a stored program can take, as tdreg or another tool may leave it. The box shows what
// tddisp would take as the program: the dispatcher's read decides for both.
struct StoredPath {
  const char *what;
  DWORD type;
  // Written to the store as they are, so a case has a terminating NUL only if it spells one out.
  std::string bytes;
  std::string shown;
  // A text of 384 bytes or more, its NUL included, does not fit the box's buffer, but does
  // tddisp's.
  bool beyondTheBox = false;
  friend void PrintTo(const StoredPath &value, std::ostream *out) { *out << value.what; }
};

class StoredPathTest : public SetupTest, public ::testing::WithParamInterface<StoredPath> {};

TEST_P(StoredPathTest, ShowsWhatTddispWouldStart) {
  const StoredPath &c = GetParam();
  // This library can tell the type of a file's contents, which the second half of the test needs:
  // the dispatcher must arrive at type 1 to read App1.
  std::string library = tdtest::BuiltProgram("tdtestlib.so");
  WriteLibraryKey({{"AAA", library}});
  WriteValue(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", c.type, c.bytes);
  RunSetup([&c](SetupView &view) {
    EXPECT_EQ(view.Path()->text().toStdString(), c.shown);
    // A stored text that is too long to show leaves the box plainly empty, with no hint in its
    // place.
    EXPECT_EQ(view.Path()->placeholderText().toStdString(), "");
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());

  // What tddisp takes for a file of the type (the test library's type 1) in the same store.
  std::string file = files_.Write("memo.aaa", "1");
  // The arguments are writable arrays because argv takes pointers to non-const characters.
  char szProgram[] = "tddisp";
  char *argv[] = {szProgram, file.data(), nullptr};
  OpenOutcome outcome = PlanOpen(TDBuildCommandLine(2, argv).c_str(), 2, argv);
  // Any other type would read a different value, and the comparison below would say nothing about
  // App1.
  ASSERT_EQ(outcome.nAppType, 1);
  // A program found anywhere but in the user's store did not come from the value under test, so it
  // counts as none taken.
  std::string taken = outcome.program.hFrom == HKEY_CURRENT_USER ? outcome.storedCommand : "";
  if (c.beyondTheBox)
    EXPECT_NE(taken, "");
  else
    EXPECT_EQ(taken, c.shown);
}

// Each name gives the length in characters, the slash included. k383 with its NUL makes 384 bytes
// and is still shown; k384 makes 384 bytes without a NUL, leaves no room to add one, and is not.
const std::string k383 = "/" + std::string(382, 'p');
const std::string k384 = "/" + std::string(383, 'p');
const std::string k1024 = "/" + std::string(1023, 'p');

// Texts with a NUL inside need their length given, as a plain literal would end at the first one.
// The DWORD case holds 05 00 00 00 and is read as text up to its first zero byte, giving one
// character. Only the two k384 cases differ between the box and the dispatcher; k1024 is too long
// for both.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredPathTest,
    ::testing::Values(StoredPath{"WithItsNul", REG_SZ, std::string("/opt/x\0", 7), "/opt/x"},
                      StoredPath{"WithoutItsNul", REG_SZ, "/opt/x", "/opt/x"},
                      StoredPath{"Empty", REG_SZ, "", ""},
                      StoredPath{"OnlyANul", REG_SZ, std::string(1, '\0'), ""},
                      StoredPath{"Binary", REG_BINARY, "/bin/echo", "/bin/echo"},
                      StoredPath{"BinaryBytes", REG_BINARY, std::string("\x01\x02\x03", 3),
                                 std::string("\x01\x02\x03", 3)},
                      StoredPath{"NotAText", REG_DWORD, std::string("\x05\0\0\0", 4), "\x05"},
                      StoredPath{"Longest", REG_SZ, k383 + '\0', k383},
                      StoredPath{"LongestWithoutItsNul", REG_SZ, k383, k383},
                      StoredPath{"FillsTheBoxWithoutItsNul", REG_SZ, k384, "", true},
                      StoredPath{"LongerThanTheBox", REG_SZ, k384 + '\0', "", true},
                      StoredPath{"TooLongForTddisp", REG_SZ, k1024 + '\0', ""},
                      StoredPath{"BlankAndQuotes", REG_SZ, std::string("\"/opt/my app\" -x\0", 17),
                                 "\"/opt/my app\" -x"}),
    [](const ::testing::TestParamInfo<StoredPath> &info) { return info.param.what; });

struct LibraryName {
  const char *what;
  DWORD type;
  std::string bytes;
  // String id of the one expected message: 198 if the name could not be read, 199 if it was read
  // but its library failed to load.
  UINT message;
  friend void PrintTo(const LibraryName &value, std::ostream *out) { *out << value.what; }
};

class LibraryNameTest : public SetupTest, public ::testing::WithParamInterface<LibraryName> {};

TEST_P(LibraryNameTest, ReadsNamesThatFitAsTexts) {
  // The value is written raw because the cases need their own type and exact bytes, with or
  // without a NUL.
  CreateKey(HKEY_LOCAL_MACHINE, kLibraryKey);
  WriteValue(HKEY_LOCAL_MACHINE, kLibraryKey, "AAA", GetParam().type, GetParam().bytes);
  // Nothing has to be chosen: AAA is the only row, so the dialog selects it at start-up and tries
  // its library then.
  RunSetup([](SetupView &view) { view.Key(Qt::Key_Escape); });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, StringText(GetParam().message));
  EXPECT_EQ(Messages()[0].type, static_cast<UINT>(MB_ICONERROR));
}

// A name that is read whole but names no library gives 199; one that cannot be read, 198. A name
// stored without its NUL is ended where it fits, and refused where it fills the buffer.
INSTANTIATE_TEST_SUITE_P(
    Values, LibraryNameTest,
    ::testing::Values(
        LibraryName{"Longest", REG_SZ, "/" + std::string(254, 'l') + '\0', 199},
        LibraryName{"TooLong", REG_SZ, "/" + std::string(255, 'l') + '\0', 198},
        LibraryName{"LongestWithoutNul", REG_BINARY, "/" + std::string(254, 'l'), 199},
        LibraryName{"FillsTheBufferWithoutNul", REG_BINARY, "/" + std::string(255, 'l'), 198}),
    [](const ::testing::TestParamInfo<LibraryName> &info) { return info.param.what; });

}  // namespace
}  // namespace setuptest
