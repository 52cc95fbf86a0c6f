// SPDX-License-Identifier: MIT
#include "setup_fixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <algorithm>

#include "setup_app.h"
#include "win_message.h"
#include "win_process.h"
#include "win_text.h"

namespace setuptest {

namespace {

// Runs the real dialog inside the test process, with a scripted user in front and recorders in
// place of message boxes and file dialogs. SetupTest's constructor redirects the stores and
// installs the recorders; RunSetup then arms a timer and starts the application, and the timer
// hands control to the test's callback once the window is visible. The callback works through
// SetupView, which sends mouse and key events to the widgets. The recorders are plain functions,
// so what they see is kept in these file-wide lists, which each new fixture clears.
std::vector<Message> theMessages;
std::vector<FileDialogSeen> theFileDialogs;

// Converts to UTF-8 as the message arrives, while the test's code page is in force, and returns
// without showing a window, so nobody has to dismiss it.
void CaptureMessage(HWND owner, LPCSTR text, LPCSTR informative, LPCSTR caption, UINT type) {
  theMessages.push_back(
      {owner, TDSystemToUtf8(text), TDSystemToUtf8(informative), TDSystemToUtf8(caption), type});
}

struct FileDialogAnswer {
  // Cancel by default, so a Browse for which a test prepared no answer chooses no file.
  INT_PTR result = IDCANCEL;
  std::string path;
};
FileDialogAnswer theAnswer;

INT_PTR RunFileDialog(CFileDialog &dialog) {
  theFileDialogs.push_back(
      {dialog.m_bOpenFileDialog, TDSystemToUtf8(static_cast<LPCSTR>(dialog.m_strDefExt)),
       TDSystemToUtf8(static_cast<LPCSTR>(dialog.m_strFileName)),
       TDSystemToUtf8(static_cast<LPCSTR>(dialog.m_strFilter)),
       TDSystemToUtf8(dialog.m_ofn.lpstrTitle ? dialog.m_ofn.lpstrTitle : ""), dialog.m_ofn.Flags});
  // The path goes in as system code page text, as the dialog's other strings are, and only when a
  // file was chosen.
  if (theAnswer.result == IDOK) dialog.m_strPathName = TDUtf8ToSystem(theAnswer.path).c_str();
  return theAnswer.result;
}

}  // namespace

std::string FakeLibrary(const std::string &name) {
  return std::string(FAKE_LIBRARY_DIR) + "/" + name + ".so";
}

std::string StringText(UINT id) {
  CString text;
  text.LoadString(id);
  return TDSystemToUtf8(static_cast<LPCSTR>(text));
}

// Polls every 5 ms, because the call that opens a modal window does not return until it closes;
// the timer keeps firing in that window's own event loop.
WhenShown::WhenShown(std::function<QWidget *()> find, std::function<void(QWidget *)> action) {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, find, action] {
    if (QWidget *widget = find()) {
      // Stopped before the action, which may itself process events: a timer still running would
      // start the action a second time.
      timer_.stop();
      seen_ = true;
      action(widget);
    }
  });
  timer_.start();
}

QWidget *OpenAboutBox() {
  QWidget *modal = QApplication::activeModalWidget();
  // The setup dialog is modal too, so a modal window counts only when it is not the main one.
  return modal && theApp.m_pMainWnd && modal != theApp.m_pMainWnd->m_pWidget ? modal : nullptr;
}

QWidget *OpenPopup() { return QApplication::activePopupWidget(); }

QStringList SetupView::ExtensionRows() const {
  QStringList rows;
  for (int i = 0; i < Extensions()->count(); ++i) rows.append(Extensions()->itemText(i));
  return rows;
}

QStringList SetupView::TypeRows() const {
  QStringList rows;
  for (int i = 0; i < Types()->count(); ++i) rows.append(Types()->item(i)->text());
  return rows;
}

void SetupView::ChooseExtension(const QString &text) {
  QComboBox *combo = Extensions();
  // Qt::MatchFixedString alone ignores case, so the second flag is needed to tell "AAA" from
  // "aaa". A missing text gives -1.
  int row = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  ASSERT_GE(row, 0) << text.toStdString();
  combo->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
  QAbstractItemView *list = combo->view();
  ASSERT_TRUE(list->isVisible());
  // Home gives a known start whatever was selected before: row 2 is then Home, Down, Down, Return.
  QTest::keyClick(list, Qt::Key_Home);
  for (int i = 0; i < row; ++i) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
}

void SetupView::ChooseType(int row) {
  QListWidget *list = Types();
  ASSERT_LT(row, list->count());
  QRect place = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

// Replaces the text by click, Ctrl+A, Delete and typing, so the dialog sees a user's edits. An
// empty text types nothing and leaves the box cleared.
void SetupView::TypePath(const QString &text) {
  QLineEdit *edit = Path();
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  bool latin = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  if (latin) {
    QTest::keyClicks(edit, text);
  } else {
    // Characters outside ASCII arrive as one committed text, as from an input method, instead of
    // as key presses.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
  }
}

void SetupView::Click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

void SetupView::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // Keys go to the focused widget, so a test decides with the focus who gets them; the window is
  // the fallback.
  QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : Window();
  QTest::keyClick(target, key, modifiers);
}

SetupTest::SetupTest() {
  // Comes first, so that whatever a test writes lands in its own folders.
  tdtest::StoreDirs{machine_.Path(), user_.Path()}.UseInThisProcess();
  TDSetCodePage(CP_UTF8);
  TDSetReportedPlatform(0);
  TDSetInformativeMessageSink(&CaptureMessage);
  AfxSetFileDialogRunner(&RunFileDialog);
  theMessages.clear();
  theFileDialogs.clear();
  theAnswer = {};
}

SetupTest::~SetupTest() {
  // The recorders and settings belong to the whole process and would otherwise outlast this test.
  AfxSetFileDialogRunner(nullptr);
  TDSetInformativeMessageSink(nullptr);
  TDSetReportedPlatform(0);
  TDSetCodePage(0);
  tdtest::LeaveStore();
}

void SetupTest::RunSetup(const std::function<void(SetupView &)> &user) {
  // Must exist before InitInstance, which does not return until the dialog closes.
  WhenShown shown(
      [] {
        return theApp.m_pMainWnd && theApp.m_pMainWnd->m_pWidget &&
                       theApp.m_pMainWnd->m_pWidget->isVisible()
                   ? theApp.m_pMainWnd->m_pWidget
                   : nullptr;
      },
      [&user](QWidget *window) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        SetupView view(*static_cast<CSetupDialog *>(theApp.m_pMainWnd));
        user(view);
        if (window->isVisible()) {
          ADD_FAILURE() << "the dialog is still open";
          // Without this a callback that forgot to close the dialog, or left early on a failed
          // ASSERT, would keep InitInstance waiting forever.
          static_cast<QDialog *>(window)->done(-1);
        }
      });
  theApp.InitInstance();
  EXPECT_TRUE(shown.Seen()) << "the dialog never opened";
}

void SetupTest::WriteLibraryKey(const std::vector<std::pair<std::string, std::string>> &rows) {
  CreateKey(HKEY_LOCAL_MACHINE, kLibraryKey);
  for (const auto &[name, library] : rows)
    WriteText(HKEY_LOCAL_MACHINE, kLibraryKey, name, library);
}

// The live list, readable both during the run and after it.
std::vector<Message> &SetupTest::Messages() { return theMessages; }

void SetupTest::AnswerFileDialog(INT_PTR result, const std::string &path) {
  // Stays in force for later file dialogs until it is replaced.
  theAnswer = {result, path};
}

std::vector<FileDialogSeen> &SetupTest::FileDialogs() { return theFileDialogs; }

}  // namespace setuptest
