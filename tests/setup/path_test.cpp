// The path box, Browse, Set, and what leaving the dialog stores.
#include <QApplication>
#include <QTest>

#include "setup_fixture.h"
#include "win_process.h"
#include "win_text.h"

namespace setuptest {
namespace {

class PathTest : public SetupTest {
 protected:
  PathTest() {
    WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}});
    program = files.script("my tools/run app", "exit 0");
  }

  std::optional<std::string> Stored(const std::string &name = "App1") {
    std::optional<StoredValue> value = ReadValue(HKEY_CURRENT_USER, ExtensionKey("AAA"), name);
    if (!value) return std::nullopt;
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    EXPECT_FALSE(value->bytes.empty());
    EXPECT_EQ(value->bytes.back(), '\0');
    return value->bytes.substr(0, value->bytes.size() - 1);
  }

  std::string program;  // an executable whose path holds a blank
};

TEST_F(PathTest, SetStoresExactlyTheBoxsTextAndDisablesSet) {
  RunSetup([this](SetupView &view) {
    view.typePath(QString::fromStdString(program));
    EXPECT_TRUE(view.set()->isEnabled());
    EXPECT_FALSE(Stored());
    view.click(view.set());
    EXPECT_EQ(Stored(), program);
    EXPECT_EQ(view.path()->text().toStdString(), program);
    EXPECT_FALSE(view.set()->isEnabled());
    view.key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Stored(), program);
}

TEST_F(PathTest, TypingOneCharacterEnablesSet) {
  RunSetup([](SetupView &view) {
    EXPECT_FALSE(view.set()->isEnabled());
    QTest::keyClick(view.path(), Qt::Key_X);
    EXPECT_TRUE(view.set()->isEnabled());
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "x");
    view.key(Qt::Key_Escape);
  });
}

TEST_F(PathTest, FailedSetEmptiesTheBoxAndKeepsTheStoredValue) {
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", program);
  RunSetup([this](SetupView &view) {
    view.typePath("/nonexistent/program");
    view.click(view.set());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, StringText(201));
    EXPECT_EQ(Messages()[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(view.path()->text(), "");
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "");
    EXPECT_FALSE(view.set()->isEnabled());
    view.key(Qt::Key_Escape);
  });
  EXPECT_EQ(Stored(), program);
}

class NotExecutableTest : public PathTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(NotExecutableTest, NtPlatformShows201OnSetAnd196AsWellOnClose) {
  QString text = QString::fromUtf8(GetParam()).replace("PROGRAM", QString::fromStdString(program));
  RunSetup([&](SetupView &view) {
    view.typePath("x");  // so that even the empty text is a change
    view.typePath(text);
    view.click(view.set());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, StringText(201));
    view.typePath(text);
    view.click(view.close());
  });
  ASSERT_EQ(Messages().size(), 3u);
  EXPECT_EQ(Messages()[1].text, StringText(201));
  EXPECT_EQ(Messages()[2].text, StringText(196));
  EXPECT_EQ(Messages()[2].type, static_cast<UINT>(MB_OK));
  EXPECT_EQ(Messages()[2].owner, nullptr);  // the dialog's window is gone by then
  EXPECT_FALSE(Stored());
}

// The whole text is the file name: arguments, quotes, a bare program name and nothing all fail.
INSTANTIATE_TEST_SUITE_P(Texts, NotExecutableTest,
                         ::testing::Values("", "PROGRAM -x", "\"PROGRAM\"", "sh", "/nonexistent"));

TEST_F(PathTest, Windows95PlatformStoresAnyTextEvenAnEmptyOne) {
  TDSetReportedPlatform(VER_PLATFORM_WIN32_WINDOWS);
  RunSetup([this](SetupView &view) {
    view.typePath("notepad.exe  \"my file\" -x ");
    view.click(view.set());
    EXPECT_EQ(Stored(), "notepad.exe  \"my file\" -x ");
    view.typePath("");
    view.click(view.close());
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Stored(), "");
}

TEST_F(PathTest, BrowseThenCancelChangesNothing) {
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "/opt/first");
  AnswerFileDialog(IDCANCEL);
  RunSetup([this](SetupView &view) {
    view.click(view.browse());
    ASSERT_EQ(FileDialogs().size(), 1u);
    const FileDialogSeen &seen = FileDialogs()[0];
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.filter, StringText(160));
    EXPECT_EQ(seen.title, StringText(161));
    EXPECT_EQ(seen.fileName, "*.exe");
    EXPECT_EQ(seen.defaultExtension, "exe");
    EXPECT_EQ(seen.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST));
    EXPECT_EQ(view.path()->text(), "/opt/first");
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "/opt/first");
    EXPECT_FALSE(view.set()->isEnabled());
    view.key(Qt::Key_Escape);
  });
  EXPECT_EQ(Stored(), "/opt/first");
}

TEST_F(PathTest, BrowseThenAFileShowsItsPathAndEnablesSetWithoutStoring) {
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", program);
  RunSetup([this](SetupView &view) {
    // Choosing the file already shown is a change of text all the same.
    AnswerFileDialog(IDOK, program);
    view.click(view.browse());
    EXPECT_TRUE(view.set()->isEnabled());
    AnswerFileDialog(IDOK, "/opt/chosen app");
    view.click(view.browse());
    EXPECT_EQ(view.path()->text(), "/opt/chosen app");
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "/opt/chosen app");
    EXPECT_EQ(Stored(), program);
    view.key(Qt::Key_Escape);
  });
  EXPECT_EQ(Stored(), program);
}

TEST_F(PathTest, CloseStoresTheShownPathOnceMore) {
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", program);
  RunSetup([this](SetupView &view) {
    WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "changed meanwhile");
    view.click(view.close());
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Stored(), program);
}

enum class Leave { Escape, CloseBox, AltF4 };

void PrintTo(Leave way, std::ostream *out) {
  *out << (way == Leave::Escape ? "Escape" : way == Leave::CloseBox ? "CloseBox" : "AltF4");
}

class LeaveTest : public PathTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeaveTest, CancellingStoresNothingNotEvenATypedPath) {
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "/opt/first");
  RunSetup([this](SetupView &view) {
    view.typePath(QString::fromStdString(program));
    switch (GetParam()) {
      case Leave::Escape:
        view.key(Qt::Key_Escape);
        break;
      case Leave::CloseBox:
        view.window()->close();
        break;
      case Leave::AltF4:
        view.key(Qt::Key_F4, Qt::AltModifier);
        break;
    }
    EXPECT_FALSE(view.window()->isVisible());
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Stored(), "/opt/first");
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest, ::testing::Values(Leave::Escape, Leave::CloseBox, Leave::AltF4));

TEST_F(PathTest, EnterStoresAndClosesUnlessAButtonHasTheFocus) {
  AnswerFileDialog(IDCANCEL);
  RunSetup([this](SetupView &view) {
    view.typePath(QString::fromStdString(program));
    view.browse()->setFocus(Qt::TabFocusReason);
    view.key(Qt::Key_Return);
    EXPECT_EQ(FileDialogs().size(), 1u);
    EXPECT_TRUE(view.window()->isVisible());
    view.path()->setFocus(Qt::TabFocusReason);
    view.key(Qt::Key_Return);
    EXPECT_FALSE(view.window()->isVisible());
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Stored(), program);
}

TEST_F(PathTest, AccessKeysReachEveryControl) {
  AnswerFileDialog(IDOK, "/opt/browsed");
  RunSetup([this](SetupView &view) {
    view.key(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), view.path());
    view.key(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), view.extensions());
    view.key(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(FileDialogs().size(), 1u);
    EXPECT_EQ(view.path()->text(), "/opt/browsed");
    view.key(Qt::Key_P, Qt::AltModifier);
    view.typePath(QString::fromStdString(program));
    view.key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Stored(), program);
    EXPECT_FALSE(view.set()->isEnabled());
    WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "changed meanwhile");
    view.key(Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(view.window()->isVisible());
  });
  EXPECT_EQ(Stored(), program);
}

TEST_F(PathTest, Type12IsStoredAsApp12) {
  WriteLibraryKey({{"AAA", FakeLibrary("fake_twelve")}});
  RunSetup([this](SetupView &view) {
    view.types()->scrollToBottom();
    view.chooseType(11);
    EXPECT_EQ(view.dialog.m_nAppNumber, 12);
    view.typePath(QString::fromStdString(program));
    view.click(view.set());
    view.key(Qt::Key_Escape);
  });
  EXPECT_EQ(Stored("App12"), program);
  EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, ExtensionKey("AAA")), (std::vector<std::string>{"App12"}));
}

TEST_F(PathTest, TextIsStoredInTheSystemCodePage) {
  TDSetCodePage(932);
  TDSetReportedPlatform(VER_PLATFORM_WIN32_WINDOWS);
  const std::string typed = "/opt/日本語 アプリ";
  RunSetup([&](SetupView &view) {
    view.typePath(QString::fromStdString(typed));
    view.click(view.set());
    EXPECT_EQ(view.path()->text().toStdString(), typed);
    view.key(Qt::Key_Escape);
  });
  const std::string shiftJis = "/opt/\x93\xfa\x96\x7b\x8c\xea \x83\x41\x83\x76\x83\x8a";
  EXPECT_EQ(Stored(), shiftJis);
}

using NoExtensionTest = SetupTest;

TEST_F(NoExtensionTest, ClosingBeforeAnyTypeWasChosenStoresApp0UnderNoExtension) {
  CreateKey(HKEY_LOCAL_MACHINE, kLibraryKey);
  TDSetReportedPlatform(VER_PLATFORM_WIN32_WINDOWS);
  RunSetup([](SetupView &view) {
    view.typePath("/opt/typed");
    view.click(view.close());
  });
  EXPECT_TRUE(Messages().empty());
  std::optional<StoredValue> value = ReadValue(HKEY_CURRENT_USER, ExtensionKey(""), "App0");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->bytes, std::string("/opt/typed") + '\0');
}

}  // namespace
}  // namespace setuptest
