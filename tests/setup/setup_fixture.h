// SPDX-License-Identifier: MIT
// Running TDSETUP in the test's process against temporary stores, and acting in its dialog as a
// user would: keys, mouse, the input method.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/dialog_builder.h"
#include "framework/file_dialog.h"
#include "setup_dialog.h"
#include "temp_dir.h"
#include "test_store.h"
#include "win_message.h"
#include "win_registry.h"

namespace setuptest {

struct Message {
  HWND owner;
  std::string text;         // UTF-8
  std::string informative;  // the file and why, one a line; "" for none
  std::string caption;
  UINT type;
};

// What an open-file dialog was asked, as its runner sees it.
struct FileDialogSeen {
  BOOL open;
  std::string defaultExtension, fileName, filter, title;  // UTF-8
  DWORD flags;
};

// The store as the tests arrange and inspect it.
using tdtest::CreateKey;
using tdtest::ExtensionKey;
using tdtest::KeyExists;
using tdtest::kLibraryKey;
using tdtest::ReadValue;
using tdtest::StoredValue;
using tdtest::ValueNames;
using tdtest::WriteText;
using tdtest::WriteValue;

// The full path of one of the test libraries (fake_two, fake_count0, ...).
std::string FakeLibrary(const std::string &name);

// String id of TDSETUP's table, in UTF-8.
std::string StringText(UINT id);

// Runs the action once find() gives a window, while the event loop runs (inside a modal dialog
// or menu that the code under test opened); lives for one scope.
class WhenShown {
 public:
  WhenShown(std::function<QWidget *()> find, std::function<void(QWidget *)> action);
  bool Seen() const { return seen_; }

 private:
  QTimer timer_;
  bool seen_ = false;
};

// The modal dialog that runs above the setup dialog (the About box), or NULL.
QWidget *OpenAboutBox();
// The open popup menu, or NULL.
QWidget *OpenPopup();

// The open setup dialog as a user meets it.
class SetupView {
 public:
  explicit SetupView(CSetupDialog &dialog) : dialog(dialog) {}

  QDialog *Window() const { return static_cast<QDialog *>(dialog.m_pWidget); }
  QComboBox *Extensions() const { return Control<QComboBox>(IDC_EXTENSION); }
  QListWidget *Types() const { return Control<QListWidget>(IDC_APP_TYPE); }
  QLabel *Version() const { return Control<QLabel>(IDC_VERSION); }
  QLineEdit *Path() const { return Control<QLineEdit>(IDC_APP_PATH); }
  QPushButton *Browse() const { return Control<QPushButton>(IDC_BROWSE); }
  QPushButton *Set() const { return Control<QPushButton>(IDC_SET); }
  QPushButton *Close() const { return Control<QPushButton>(IDOK); }

  QStringList ExtensionRows() const;
  QStringList TypeRows() const;

  // Drops the extension box down and picks the row with the keys.
  void ChooseExtension(const QString &text);
  // Clicks the row of the type list.
  void ChooseType(int row);
  // Replaces the path box's text by typing it (non-Latin text through the input method).
  void TypePath(const QString &text);
  void Click(QPushButton *button);
  // A key to the widget that has the focus.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  CSetupDialog &dialog;

 private:
  template <class W>
  W *Control(int id) const;
};

template <class W>
W *SetupView::Control(int id) const {
  return qobject_cast<W *>(FindControl(*dialog.m_pWidget, id));
}

class SetupTest : public ::testing::Test {
 protected:
  SetupTest();
  ~SetupTest() override;

  // Runs TDSETUP's InitInstance; `user` acts in the open dialog and must end it.
  void RunSetup(const std::function<void(SetupView &)> &user);

  // The library key with these rows, in this order, made before TDSETUP runs.
  void WriteLibraryKey(const std::vector<std::pair<std::string, std::string>> &rows);

  std::vector<Message> &Messages();

  // How the next file dialogs answer, and what they were asked.
  void AnswerFileDialog(INT_PTR result, const std::string &path = "");
  std::vector<FileDialogSeen> &FileDialogs();

  tdtest::TempDir machine_;
  tdtest::TempDir user_;
  tdtest::TempDir files_;
};

}  // namespace setuptest
