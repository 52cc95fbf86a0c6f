// SPDX-License-Identifier: MIT
// The Qt open-file dialog behind Browse: its title and filters, what "*.exe" shows, the default
// extension.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QTest>

#include "setup_fixture.h"
#include "test_env.h"

namespace setuptest {
namespace {

// These tests run Qt's real file dialog from the Browse button, over a temporary folder with two
// programs, a text file and a subfolder. The helper Browse opens the setup dialog, clicks the
// button, lets the test act in the file dialog and hands back what the path box then holds. The
// test's action must close the file dialog, because the click returns only after that. Folder
// contents arrive with a delay, so listings are polled with QTRY_COMPARE and not compared once.
// The later tests check which folder the dialog starts in, given the box's text, the last choice
// and HOME.
class QtFileDialogTest : public SetupTest {
 protected:
  QtFileDialogTest() {
    WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}});
    // With no runner set, Browse shows Qt's own dialog. The files below give the filters something
    // to tell apart: two scripts that can be executed and a text file that cannot.
    AfxSetFileDialogRunner(nullptr);
    files_.Script("tool.exe", "exit 0");
    files_.Script("prog", "exit 0");
    files_.Write("notes.txt", "plain");
    files_.Mkdir("sub");
  }

  // Browses, lets `act` work in the file dialog, and gives the path box's text afterwards.
  QString Browse(const std::function<void(QFileDialog *)> &act) {
    QString shown;
    RunSetup([&](SetupView &view) {
      // OpenAboutBox serves as the finder for the file dialog too; the cast in the callback makes
      // sure that the window found really is one.
      WhenShown fileDialog(OpenAboutBox, [&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        ASSERT_TRUE(dialog);
        act(dialog);
      });
      view.Click(view.Browse());
      EXPECT_TRUE(fileDialog.Seen());
      // Read before Escape closes the setup dialog, while its controls are still there.
      shown = view.Path()->text();
      view.Key(Qt::Key_Escape);
    });
    return shown;
  }

  // Finds the name field by the object name Qt gives it. Return accepts a file name, but with a
  // pattern such as "*.txt" it only filters and leaves the dialog open.
  static void Type(QFileDialog *dialog, const QString &name) {
    auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
    ASSERT_TRUE(edit);
    // Pasted rather than typed, so that no completion list takes the Enter key.
    edit->setFocus();
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  // Reads the rows below the view's root, which is the folder shown. Sorting makes the result
  // independent of the view's own order, in which folders may come first.
  static QStringList Listed(QFileDialog *dialog) {
    auto *list = dialog->findChild<QListView *>("listView");
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
      names.append(list->model()->index(row, 0, list->rootIndex()).data().toString());
    }
    names.sort();
    return names;
  }
};

TEST_F(QtFileDialogTest, ShowsTheTitleAndFiltersAndListsExecutablesForExe) {
  QString dir = QString::fromStdString(files_.Path());
  Browse([&](QFileDialog *dialog) {
    EXPECT_EQ(dialog->windowTitle(), "実行ファイルの選択");
    // Labelled without the Windows patterns; on Linux no pattern names programs.
    EXPECT_EQ(dialog->nameFilters(), QStringList({"実行可能ﾌｧｲﾙ (*)", "すべてのﾌｧｲﾙ (*)"}));
    // This option is why the filters above still end in " (*)" while the selected filter below is
    // compared without it.
    EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->setDirectory(dir);
    // The pattern is "*", yet notes.txt is absent: the executable permission decides. Folders stay
    // listed so that one can move into them.
    QTRY_COMPARE(Listed(dialog), QStringList({"prog", "sub", "tool.exe"}));
    auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
    ASSERT_TRUE(types);
    // Down in the combo box moves from the first filter to the second, which lets every file
    // through.
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(dialog->selectedNameFilter(), "すべてのﾌｧｲﾙ");
    QTRY_COMPARE(Listed(dialog), QStringList({"notes.txt", "prog", "sub", "tool.exe"}));
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
}

TEST_F(QtFileDialogTest, TheNameFieldStartsWithThePatternAndAPatternTypedThereFilters) {
  QString dir = QString::fromStdString(files_.Path());
  EXPECT_EQ(Browse([&](QFileDialog *dialog) {
              auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
              ASSERT_TRUE(edit);
              EXPECT_EQ(edit->text(), "*.exe");
              dialog->setDirectory(dir);
              auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
              ASSERT_TRUE(types);
              // Switches to all files first; under the first filter notes.txt would be hidden for
              // not being executable, whatever pattern is typed.
              QTest::keyClick(types, Qt::Key_Down);
              QTRY_COMPARE(Listed(dialog), QStringList({"notes.txt", "prog", "sub", "tool.exe"}));
              Type(dialog, "*.txt");
              // Return on a pattern must not have accepted it as a file name.
              EXPECT_TRUE(dialog->isVisible());
              QTRY_COMPARE(Listed(dialog), QStringList({"notes.txt", "sub"}));
              Type(dialog, "notes.txt");
            }),
            dir + "/notes.txt");
}

TEST_F(QtFileDialogTest, CancelLeavesTheBoxAlone) {
  // The box starts out empty and a cancelled dialog writes nothing to it.
  EXPECT_EQ(Browse([](QFileDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }), "");
}

TEST_F(QtFileDialogTest, ANameTypedInTheShownFolderTakesTheDefaultExtension) {
  QString dir = QString::fromStdString(files_.Path());
  EXPECT_EQ(Browse([&](QFileDialog *dialog) {
              dialog->setDirectory(dir);
              QTRY_COMPARE(Listed(dialog), QStringList({"prog", "sub", "tool.exe"}));
              auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
              ASSERT_TRUE(edit);
              edit->setFocus();
              // Typed key by key, unlike in Type, so that completion takes part as it does for a
              // user. The folder holds "tool.exe" but no "tool".
              QTest::keyClicks(edit, "tool");
              // Qt's "File not found" box, should it open, is closed and noted.
              WhenShown box(
                  [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); },
                  [](QWidget *window) { static_cast<QMessageBox *>(window)->reject(); });
              QTest::keyClick(edit, Qt::Key_Return);
              EXPECT_FALSE(box.Seen());
              // Closes a dialog that did not accept the name, so that the test fails on the result
              // instead of hanging in Browse.
              if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
            }),
            dir + "/tool.exe");
}

TEST_F(QtFileDialogTest, DefaultExtensionIsAddedOnlyToANameThatDoesNotExist) {
  QString dir = QString::fromStdString(files_.Path());
  // Full paths, so the folder shown does not matter. "prog" exists and is kept as it is; "tool"
  // does not, and becomes "tool.exe".
  EXPECT_EQ(Browse([&](QFileDialog *dialog) { Type(dialog, dir + "/prog"); }), dir + "/prog");
  EXPECT_EQ(Browse([&](QFileDialog *dialog) { Type(dialog, dir + "/tool"); }), dir + "/tool.exe");
}

// What the path box holds, with FILES for the test's folder, and where Browse then starts.
TEST_F(QtFileDialogTest, BrowseReopensInTheFolderLastChosenWhateverTheBoxSays) {
  const std::string chosen = files_.Script("sub/picked", "exit 0");
  QString reopened;
  RunSetup([&](SetupView &view) {
    {
      // The inner block ends this watcher before the next one is set up. Both use the same finder,
      // and the first would otherwise still be there when the second dialog opens.
      WhenShown fileDialog(OpenAboutBox, [&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        ASSERT_TRUE(dialog);
        dialog->setDirectory(QString::fromStdString(files_.Path()) + "/sub");
        Type(dialog, "picked");
      });
      view.Click(view.Browse());
      ASSERT_TRUE(fileDialog.Seen());
    }
    EXPECT_EQ(view.Path()->text().toStdString(), chosen);
    // Points the box at another existing folder, /bin, so that reopening in "sub" can only come
    // from the last choice.
    view.TypePath("/bin/sh");
    WhenShown again(OpenAboutBox, [&](QWidget *window) {
      reopened = static_cast<QFileDialog *>(window)->directory().absolutePath();
      QTest::keyClick(window, Qt::Key_Escape);
    });
    view.Click(view.Browse());
    EXPECT_TRUE(again.Seen());
    view.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(reopened, QString::fromStdString(files_.Path()) + "/sub");
}

// A text for the path box and the folder Browse should start in; `what` also names the test case,
// so it must be unique and alphanumeric.
struct StartFolder {
  const char *what;
  const char *path;
  const char *folder;  // FILES/..., or HOME
  friend void PrintTo(const StartFolder &value, std::ostream *out) { *out << value.what; }
};

class StartFolderTest : public QtFileDialogTest, public ::testing::WithParamInterface<StartFolder> {
 protected:
  StartFolderTest() { files_.Mkdir("my tools"); }

  // Puts this test's temporary folders in place of the words FILES and HOME, as their paths are
  // known only at run time.
  QString Expand(const char *text) const {
    return QString::fromUtf8(text)
        .replace("FILES", QString::fromStdString(files_.Path()))
        .replace("HOME", QString::fromStdString(home_.Path()));
  }

  // Must stay above homeVariable_: members are initialised in order of declaration, and the
  // variable takes its value from this folder's path. Destruction runs the other way, so the
  // folder outlasts the variable.
  tdtest::TempDir home_;
  tdtest::ScopedEnv homeVariable_{"HOME", home_.Path()};
};

TEST_P(StartFolderTest, BrowseStartsInTheFolderOfThePathInTheBoxElseInTheHome) {
  QString started;
  RunSetup([&](SetupView &view) {
    view.TypePath(Expand(GetParam().path));
    WhenShown fileDialog(OpenAboutBox, [&](QWidget *window) {
      auto *dialog = qobject_cast<QFileDialog *>(window);
      ASSERT_TRUE(dialog);
      started = dialog->directory().absolutePath();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    view.Click(view.Browse());
    EXPECT_TRUE(fileDialog.Seen());
    view.Key(Qt::Key_Escape);
  });
  // Both sides go through QDir's absolutePath, so they are compared in the same form.
  EXPECT_EQ(started, QDir(Expand(GetParam().folder)).absolutePath());
}

// The file itself need not exist, only its folder: "FILES/sub/missing" starts in sub. A folder
// that is missing or is really a file, a bare name, a relative path and an empty box all lead to
// HOME.
INSTANTIATE_TEST_SUITE_P(
    Paths, StartFolderTest,
    ::testing::Values(StartFolder{"AFile", "FILES/prog", "FILES"},
                      StartFolder{"AMissingFileInAFolder", "FILES/sub/missing", "FILES/sub"},
                      StartFolder{"AFolderWithBlanks", "FILES/my tools/x", "FILES/my tools"},
                      StartFolder{"AtTheRoot", "/bin", "/"},
                      StartFolder{"AMissingFolder", "FILES/none/prog", "HOME"},
                      StartFolder{"AFileAsFolder", "FILES/prog/x", "HOME"},
                      StartFolder{"ABareName", "sh", "HOME"},
                      StartFolder{"ARelativePath", "sub/prog", "HOME"},
                      StartFolder{"Nothing", "", "HOME"}),
    [](const ::testing::TestParamInfo<StartFolder> &info) { return info.param.what; });

}  // namespace
}  // namespace setuptest
