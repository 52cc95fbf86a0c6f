// SPDX-License-Identifier: MIT
// The path box, Browse, Set, and what leaving the dialog stores.
#include <QApplication>
#include <QTest>

#include "setup_fixture.h"
#include "store_layout.h"
#include "win_process.h"
#include "win_text.h"

namespace setuptest {
namespace {

// Plays a user in the setup dialog who types, browses, sets, closes or cancels, and checks what
// reaches App1 and its siblings in the user's store. A test seeds the stores and any file dialog
// answer first, then hands RunSetup a callback that acts while the dialog is open, and reads the
// store again once RunSetup has returned. PathTest supplies one library row, AAA, and an
// executable script, and the parameterised fixtures for bad texts, closing and cancelling build on
// it. NoExtensionTest stands apart, because it needs library rows of its own.
class PathTest : public SetupTest {
 protected:
  PathTest() {
    WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}});
    program_ = files_.Script("my tools/run app", "exit 0");
  }

  // The user's value as raw bytes without the closing NUL. No value gives nullopt, while a stored
  // empty text, one NUL byte, gives "", so tests can tell "nothing stored" from "stored as empty".
  std::optional<std::string> Stored(const std::string &name = "App1") {
    std::optional<StoredValue> value = ReadValue(HKEY_CURRENT_USER, ExtensionKey("AAA"), name);
    if (!value) return std::nullopt;
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    EXPECT_FALSE(value->bytes.empty());
    EXPECT_EQ(value->bytes.back(), '\0');
    return value->bytes.substr(0, value->bytes.size() - 1);
  }

  std::string program_;  // an executable whose path holds a blank
};

TEST_F(PathTest, SetStoresExactlyTheBoxsTextAndDisablesSet) {
  RunSetup([this](SetupView &view) {
    view.TypePath(QString::fromStdString(program_));
    EXPECT_TRUE(view.Set()->isEnabled());
    // Typing alone must leave the store untouched; the value may appear only with the click below.
    EXPECT_FALSE(Stored());
    view.Click(view.Set());
    EXPECT_EQ(Stored(), program_);
    EXPECT_EQ(view.Path()->text().toStdString(), program_);
    EXPECT_FALSE(view.Set()->isEnabled());
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
  // Escape does not take back what Set has already stored.
  EXPECT_EQ(Stored(), program_);
}

TEST_F(PathTest, TypingOneCharacterEnablesSet) {
  RunSetup([](SetupView &view) {
    EXPECT_FALSE(view.Set()->isEnabled());
    QTest::keyClick(view.Path(), Qt::Key_X);
    EXPECT_TRUE(view.Set()->isEnabled());
    // The dialog's member follows the box at each keystroke, without waiting for Set.
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "x");
    view.Key(Qt::Key_Escape);
  });
}

TEST_F(PathTest, FailedSetEmptiesTheBoxAndKeepsTheStoredValue) {
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", program_);
  RunSetup([this](SetupView &view) {
    view.TypePath("/nonexistent/program");
    view.Click(view.Set());
    // A failing ASSERT leaves only this callback. RunSetup then finds the window still visible,
    // reports it and closes it, so the run does not hang.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, StringText(201));
    EXPECT_EQ(Messages()[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(view.Path()->text(), "");
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "");
    // The emptied box counts as unchanged, so Set is off although the store still holds a
    // different text.
    EXPECT_FALSE(view.Set()->isEnabled());
    view.Key(Qt::Key_Escape);
  });
  // Neither the failed Set nor the empty box it leaves behind may overwrite or delete the earlier
  // value.
  EXPECT_EQ(Stored(), program_);
}

// A text that is not an executable file, and why the box says it is not.
struct NotExecutable {
  const char *what;
  // Placeholders stand here because the parameter table is built before a fixture exists, when the
  // test's folder has no path yet.
  const char
      *text;  // PROGRAM: the path of an executable, holding a blank; FILES: the test's folder
  UINT why;
  bool namesProgram;  // the reason names PROGRAM, the file alone
  // Found by GoogleTest through the argument's type, so a failure names the case by its label.
  friend void PrintTo(const NotExecutable &value, std::ostream *out) { *out << value.what; }
};

class NotExecutableTest : public PathTest, public ::testing::WithParamInterface<NotExecutable> {
 protected:
  NotExecutableTest() {
    files_.Write("notes.txt", "plain text");
    files_.Script("locked/program", "exit 0");
    // Fills in the placeholders now that the paths are known: "PROGRAM -x" becomes the script's
    // full path followed by " -x", and "FILES/notes.txt" the text file written above.
    text_ = QString::fromUtf8(GetParam().text)
                .replace("PROGRAM", QString::fromStdString(program_))
                .replace("FILES", QString::fromStdString(files_.Path()));
  }

  // Message 201, its informative text the typed text and then the reason.
  void Expect201(const Message &message) {
    EXPECT_EQ(message.text, StringText(201));
    EXPECT_EQ(message.type, static_cast<UINT>(MB_ICONEXCLAMATION));
    std::string why = StringText(GetParam().why);
    // The reason names the bare path even where the typed text has quotes or arguments: for
    // "PROGRAM" "a b" in quotes it still holds program_ alone.
    if (GetParam().namesProgram) why.replace(why.find("%s"), 2, program_);
    // An empty text has no line of its own.
    EXPECT_EQ(message.informative, text_.isEmpty() ? why : text_.toStdString() + "\n" + why);
  }

  QString text_;
};

TEST_P(NotExecutableTest, SetShows201WithTheTextAndWhy) {
  RunSetup([&](SetupView &view) {
    view.TypePath("x");  // so that even the empty text is a change
    view.TypePath(text_);
    view.Click(view.Set());
    ASSERT_EQ(Messages().size(), 1u);
    Expect201(Messages()[0]);
    view.Key(Qt::Key_Escape);
  });
  // A refused text must not leave even an empty value behind.
  EXPECT_FALSE(Stored());
}

TEST_P(NotExecutableTest, CloseShows201WithWhyAnd196AndKeepsTheStoredValue) {
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "/opt/first");
  RunSetup([&](SetupView &view) {
    // No extra keystroke is needed here: the loaded "/opt/first" differs from every text in the
    // table, the empty one included, so Close has a change to store.
    view.TypePath(text_);
    view.Click(view.Close());
  });
  // Two messages in this order: first 201 with the reason, then 196 once the dialog has gone. They
  // are kept outside the dialog, so they can be read after RunSetup.
  ASSERT_EQ(Messages().size(), 2u);
  Expect201(Messages()[0]);
  EXPECT_EQ(Messages()[1].text, StringText(196));
  EXPECT_EQ(Messages()[1].type, static_cast<UINT>(MB_OK));
  EXPECT_EQ(Messages()[1].owner, nullptr);  // the dialog's window is gone by then
  EXPECT_EQ(Stored(), "/opt/first");
}

// The whole text is the file name: arguments, quotes, a bare program name and nothing all fail.
INSTANTIATE_TEST_SUITE_P(
    Texts, NotExecutableTest,
    ::testing::Values(
        NotExecutable{"Empty", "", IDS_WHY_NO_FILE, false},
        NotExecutable{"Arguments", "PROGRAM -x", IDS_WHY_ARGUMENTS, true},
        NotExecutable{"Quoted", "\"PROGRAM\"", IDS_WHY_ARGUMENTS, true},
        NotExecutable{"QuotedWithArguments", "\"PROGRAM\" \"a b\"", IDS_WHY_ARGUMENTS, true},
        NotExecutable{"BareName", "sh", IDS_WHY_NO_FILE, false},
        NotExecutable{"Missing", "/nonexistent", IDS_WHY_NO_FILE, false},
        NotExecutable{"MissingWithArguments", "/nonexistent -x", IDS_WHY_NO_FILE, false},
        NotExecutable{"PlainText", "FILES/notes.txt", IDS_WHY_NOT_PROGRAM, false},
        NotExecutable{"Folder", "FILES", IDS_WHY_NOT_PROGRAM, false}),
    [](const ::testing::TestParamInfo<NotExecutable> &info) { return info.param.what; });

TEST_F(PathTest, Windows95PlatformStoresAnyTextEvenAnEmptyOne) {
  // On this platform the dialog does not ask for an executable file, so the same kind of text that
  // brings up 201 elsewhere is stored without a message.
  TDSetReportedPlatform(VER_PLATFORM_WIN32_WINDOWS);
  RunSetup([this](SetupView &view) {
    view.TypePath("notepad.exe  \"my file\" -x ");
    view.Click(view.Set());
    // The double blank, the quotes and the trailing blank all survive: the text is neither trimmed
    // nor split.
    EXPECT_EQ(Stored(), "notepad.exe  \"my file\" -x ");
    view.TypePath("");
    view.Click(view.Close());
  });
  EXPECT_TRUE(Messages().empty());
  // An empty text is a value like any other here: Stored() gives "", not nullopt.
  EXPECT_EQ(Stored(), "");
}

TEST_F(PathTest, BrowseThenCancelChangesNothing) {
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "/opt/first");
  AnswerFileDialog(IDCANCEL);
  RunSetup([this](SetupView &view) {
    view.Click(view.Browse());
    ASSERT_EQ(FileDialogs().size(), 1u);
    const FileDialogSeen &seen = FileDialogs()[0];
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.filter, StringText(160));
    EXPECT_EQ(seen.title, StringText(161));
    // The file dialog starts from the pattern, not from the "/opt/first" in the box.
    EXPECT_EQ(seen.fileName, "*.exe");
    EXPECT_EQ(seen.defaultExtension, "exe");
    // Compared as a whole, so an additional flag fails the test as surely as a missing one.
    EXPECT_EQ(seen.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST));
    EXPECT_EQ(view.Path()->text(), "/opt/first");
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "/opt/first");
    EXPECT_FALSE(view.Set()->isEnabled());
    view.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(Stored(), "/opt/first");
}

TEST_F(PathTest, BrowseThenAFileShowsItsPathAndEnablesSetWithoutStoring) {
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", program_);
  RunSetup([this](SetupView &view) {
    // Choosing the file already shown is a change of text all the same.
    AnswerFileDialog(IDOK, program_);
    view.Click(view.Browse());
    EXPECT_TRUE(view.Set()->isEnabled());
    AnswerFileDialog(IDOK, "/opt/chosen app");
    view.Click(view.Browse());
    EXPECT_EQ(view.Path()->text(), "/opt/chosen app");
    EXPECT_EQ(std::string(view.dialog.m_strAppPath), "/opt/chosen app");
    // Two files have been chosen by now, yet the store still holds the seeded path: Browse only
    // fills the box.
    EXPECT_EQ(Stored(), program_);
    view.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(Stored(), program_);
}

// What Close stores: the box when it differs from what was loaded or last set, else nothing.
struct CloseCase {
  const char *what;
  // nullopt leaves that store without the value, which is a different start from an empty string.
  std::optional<std::string> user, machine;  // App1 in each store before the run
  // Receives the program's path as an argument, because the table is built before the fixture that
  // creates the script.
  std::function<void(SetupView &, const std::string &program)> act;
  std::optional<std::string> stored;  // the user's App1 after Close; PROGRAM: the program's path
  std::vector<UINT> messages = {};    // shown before Close, none by it
  friend void PrintTo(const CloseCase &value, std::ostream *out) { *out << value.what; }
};

class CloseTest : public PathTest, public ::testing::WithParamInterface<CloseCase> {};

// In "LoadedUnchanged" the dialog loads "/opt/first", the store is then altered to "changed
// meanwhile", and Close must leave that text. Had Close written the box back, Stored() would give
// "/opt/first". Where the user starts with no value there is nothing to alter, and the expected
// nullopt shows that Close created none.
TEST_P(CloseTest, StoresOnlyAChangedBoxAndShowsNothing) {
  const CloseCase &c = GetParam();
  if (c.user) WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", *c.user);
  if (c.machine)
    WriteText(HKEY_LOCAL_MACHINE, TANDREL_MACHINE_KEY_PREFIX "AAA", "App1", *c.machine);
  RunSetup([&](SetupView &view) {
    c.act(view, program_);
    // Changed behind the dialog's back: an unchanged box must not write it back.
    if (c.user) WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "changed meanwhile");
    view.Click(view.Close());
  });
  // Comparing whole lists checks the number and order of the messages along with their texts.
  std::vector<std::string> shown, expectedShown;
  for (const Message &message : Messages()) shown.push_back(message.text);
  for (UINT id : c.messages) expectedShown.push_back(StringText(id));
  EXPECT_EQ(shown, expectedShown);
  std::optional<std::string> expected = c.stored;
  // The table's word is exchanged for the real path only here; nullopt does not equal it and
  // passes through unchanged.
  if (expected == "PROGRAM") expected = program_;
  EXPECT_EQ(Stored(), expected);
}

// The user who opens the dialog and goes straight to Close.
const auto kNothing = [](SetupView &, const std::string &) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseTest,
    ::testing::Values(
        CloseCase{"FreshUser", std::nullopt, std::nullopt, kNothing, std::nullopt},
        CloseCase{"EveryonesDefault", std::nullopt, "/usr/bin/everyone", kNothing, std::nullopt},
        CloseCase{"LoadedUnchanged", "/opt/first", std::nullopt, kNothing, "changed meanwhile"},
        CloseCase{"TypedAndTypedBack", "/opt/first", std::nullopt,
                  [](SetupView &view, const std::string &) {
                    // Typing away and back again ends at the loaded text. What counts is the
                    // difference in text, not whether the box was ever edited.
                    view.TypePath("/opt/other");
                    view.TypePath("/opt/first");
                  },
                  "changed meanwhile"},
        CloseCase{"Typed", std::nullopt, std::nullopt,
                  [](SetupView &view, const std::string &program) {
                    view.TypePath(QString::fromStdString(program));
                  },
                  "PROGRAM"},
        CloseCase{"TypedOverEveryonesDefault", std::nullopt, "/usr/bin/everyone",
                  [](SetupView &view, const std::string &program) {
                    // The everyone's default in the machine store does not stop the user from
                    // getting a value of their own.
                    view.TypePath(QString::fromStdString(program));
                  },
                  "PROGRAM"},
        CloseCase{"SetThenUnchanged", "/opt/first", std::nullopt,
                  [](SetupView &view, const std::string &program) {
                    view.TypePath(QString::fromStdString(program));
                    // A successful Set makes the box's text the new point of comparison, so the
                    // Close that follows has nothing to write.
                    view.Click(view.Set());
                  },
                  "changed meanwhile"},
        CloseCase{"FailedSetLeavesTheEmptiedBoxAlone",
                  "/opt/first",
                  std::nullopt,
                  [](SetupView &view, const std::string &) {
                    view.TypePath("/nonexistent/typed");
                    // The failed Set empties the box, and that empty text becomes the point of
                    // comparison. If it counted as a change, Close would try to store it and bring
                    // up messages of its own, which the single expected one rules out.
                    view.Click(view.Set());
                  },
                  "changed meanwhile",
                  {IDS_NOT_EXECUTABLE}}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return info.param.what; });

enum class Leave { kEscape, kCloseBox, kAltF4 };

// Gives failures a readable way of leaving; the instantiation below has no name generator, so the
// tests themselves are only numbered.
void PrintTo(Leave way, std::ostream *out) {
  *out << (way == Leave::kEscape ? "kEscape" : way == Leave::kCloseBox ? "kCloseBox" : "kAltF4");
}

class LeaveTest : public PathTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeaveTest, CancellingStoresNothingNotEvenATypedPath) {
  WriteText(HKEY_CURRENT_USER, ExtensionKey("AAA"), "App1", "/opt/first");
  RunSetup([this](SetupView &view) {
    view.TypePath(QString::fromStdString(program_));
    switch (GetParam()) {
      case Leave::kEscape:
        view.Key(Qt::Key_Escape);
        break;
      case Leave::kCloseBox:
        // Asks the window itself to close, the request that a title bar's close box makes.
        view.Window()->close();
        break;
      case Leave::kAltF4:
        view.Key(Qt::Key_F4, Qt::AltModifier);
        break;
    }
    // Checked inside the callback, before RunSetup would force an open dialog shut, so it proves
    // that the key or the close request did it.
    EXPECT_FALSE(view.Window()->isVisible());
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Stored(), "/opt/first");
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(Leave::kEscape, Leave::kCloseBox, Leave::kAltF4));

TEST_F(PathTest, EnterStoresAndClosesUnlessAButtonHasTheFocus) {
  // Cancel, so that the file dialog opened below leaves the typed path in place.
  AnswerFileDialog(IDCANCEL);
  RunSetup([this](SetupView &view) {
    view.TypePath(QString::fromStdString(program_));
    view.Browse()->setFocus(Qt::TabFocusReason);
    // With the focus on Browse, Enter presses that button: one file dialog opens and the setup
    // dialog stays.
    view.Key(Qt::Key_Return);
    EXPECT_EQ(FileDialogs().size(), 1u);
    EXPECT_TRUE(view.Window()->isVisible());
    view.Path()->setFocus(Qt::TabFocusReason);
    // From the path box the same key acts as Close and stores the typed path.
    view.Key(Qt::Key_Return);
    EXPECT_FALSE(view.Window()->isVisible());
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Stored(), program_);
}

TEST_F(PathTest, AccessKeysReachEveryControl) {
  AnswerFileDialog(IDOK, "/opt/browsed");
  // A second program, different from the one stored with Alt+S, so the final value can only have
  // come from Alt+C.
  const std::string closed = files_.Script("closed app", "exit 0");
  RunSetup([this, &closed](SetupView &view) {
    view.Key(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), view.Path());
    view.Key(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), view.Extensions());
    // For a button the access key presses it at once, where the two keys above only moved the
    // focus.
    view.Key(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(FileDialogs().size(), 1u);
    EXPECT_EQ(view.Path()->text(), "/opt/browsed");
    view.Key(Qt::Key_P, Qt::AltModifier);
    view.TypePath(QString::fromStdString(program_));
    view.Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Stored(), program_);
    EXPECT_FALSE(view.Set()->isEnabled());
    view.Key(Qt::Key_P, Qt::AltModifier);
    view.TypePath(QString::fromStdString(closed));
    view.Key(Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(view.Window()->isVisible());
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Stored(), closed);
}

TEST_F(PathTest, Type12IsStoredAsApp12) {
  // Writes the AAA row again with another library, one with enough types to have a twelfth.
  WriteLibraryKey({{"AAA", FakeLibrary("fake_twelve")}});
  RunSetup([this](SetupView &view) {
    // ChooseType clicks at the row's place on screen, so a row far down must first be scrolled
    // into the visible part of the list.
    view.Types()->scrollToBottom();
    view.ChooseType(11);
    // Rows count from 0 and types from 1: row 11 is type 12, stored under "App12".
    EXPECT_EQ(view.dialog.m_nAppNumber, 12);
    view.TypePath(QString::fromStdString(program_));
    view.Click(view.Set());
    view.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(Stored("App12"), program_);
  // The list of names shows that no App1 was created along the way.
  EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, ExtensionKey("AAA")),
            (std::vector<std::string>{"App12"}));
}

TEST_F(PathTest, TextIsStoredInTheSystemCodePage) {
  // Replaces the UTF-8 code page set by the fixture, and must come before the dialog converts any
  // text.
  TDSetCodePage(932);
  // Lets the path be stored although no such file exists.
  TDSetReportedPlatform(VER_PLATFORM_WIN32_WINDOWS);
  const std::string typed = "/opt/日本語 アプリ";
  RunSetup([&](SetupView &view) {
    view.TypePath(QString::fromStdString(typed));
    view.Click(view.Set());
    // The box still shows the typed characters after Set; only the stored bytes are in the other
    // encoding.
    EXPECT_EQ(view.Path()->text().toStdString(), typed);
    view.Key(Qt::Key_Escape);
  });
  // Each of the six Japanese characters takes two bytes, while the ASCII part and the blank keep
  // one byte each. Stored() does not convert, so the bytes are compared as they lie in the store.
  const std::string shiftJis = "/opt/\x93\xfa\x96\x7b\x8c\xea \x83\x41\x83\x76\x83\x8a";
  EXPECT_EQ(Stored(), shiftJis);
}

// Library rows whose names give no extension key of their own: none at all, or a name whose path
// would be Tandrel's own key or a key below another.
struct NoExtension {
  const char *what;
  // Pairs of extension name and library path, in the form WriteLibraryKey takes.
  std::vector<std::pair<std::string, std::string>> rows;
  DWORD platform;
  friend void PrintTo(const NoExtension &value, std::ostream *out) { *out << value.what; }
};

// Built on SetupTest, since PathTest's AAA row would give the dialog a usable extension.
class NoExtensionTest : public SetupTest, public ::testing::WithParamInterface<NoExtension> {};

TEST_P(NoExtensionTest, SetAndCloseStoreNothingAndShowNothing) {
  WriteLibraryKey(GetParam().rows);
  TDSetReportedPlatform(GetParam().platform);
  RunSetup([](SetupView &view) {
    view.TypePath("/nonexistent/typed");
    view.Click(view.Set());
    // Set keeps the text and merely turns itself off. On platform 0 this missing file would
    // otherwise bring up 201 and empty the box, so the lack of an extension is settled before the
    // file is checked.
    EXPECT_EQ(view.Path()->text(), "/nonexistent/typed");
    EXPECT_FALSE(view.Set()->isEnabled());
    // A new text, so that Close too meets a changed box and still stores nothing.
    view.TypePath("/nonexistent/again");
    view.Click(view.Close());
  });
  EXPECT_TRUE(Messages().empty());
  // Looks at Tandrel's own key, at the nested key and at its parent, the places where a careless
  // path could have put a value.
  for (const char *key : {"", "A\\B", "A"})
    EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, ExtensionKey(key)), std::vector<std::string>()) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NoExtensionTest,
    ::testing::Values(NoExtension{"NoneNt", {}, 0},
                      NoExtension{"None95", {}, VER_PLATFORM_WIN32_WINDOWS},
                      NoExtension{"Backslash", {{"\\", FakeLibrary("fake_two")}}, 0},
                      NoExtension{"KeyBelowAnother95",
                                  {{"A\\B", FakeLibrary("fake_two")}},
                                  VER_PLATFORM_WIN32_WINDOWS}),
    [](const ::testing::TestParamInfo<NoExtension> &info) { return info.param.what; });

}  // namespace
}  // namespace setuptest
