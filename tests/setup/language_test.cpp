// SPDX-License-Identifier: MIT
// TDSETUP in the user's language: its texts, the system menu, the About box, its messages and Qt's
// own texts in the file dialog and the path box's menu, under an English and a Japanese locale.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "framework/app.h"
#include "setup_fixture.h"
#include "setup_resources.h"
#include "win_font.h"

namespace setuptest {
namespace {

// Each test runs once per entry of kLanguages, with LC_ALL set before the dialog is created, and
// compares what the windows show with that entry. The fixture initialises the framework again
// after changing the variable, both on the way in and on the way out, so that texts follow the
// locale and the next test starts from the surrounding one. Texts from menus, the About box and
// the file dialog are copied out in WhenShown callbacks and compared afterwards. A further test
// measures the texts against their controls, because both languages share one layout.
struct Language {
  const char *locale;
  QString caption;
  QStringList labels, buttons, menu;
  QString aboutCaption, message199;
  QString lookIn, open, undo;  // Qt's own
  QString font;                // the UI font's family; "" for fontconfig's sans-serif
};

// The family of the UI font that every window of the language shows.
QString UIFamily(const Language &language) {
  return language.font.isEmpty() ? QString::fromStdString(TDUIFontFamily(
                                       MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), nullptr))
                                 : language.font;
}

// QFontInfo reports the family actually in use; the widget's QFont holds only the one requested,
// which may have been substituted.
QString FamilyOf(const QWidget *widget) { return QFontInfo(widget->font()).family(); }

void PrintTo(const Language &language, std::ostream *out) { *out << language.locale; }

// The "C" locale stands for Japanese here. The strings are in the order in which the test collects
// them, and the empty third label holds the place of the version box.
const Language kLanguages[] = {
    {"en_US.UTF-8",
     "Zaduved Avoza",
     {"&Extension:", "API Version :", "", "&Program to run:"},
     {"&Browse...", "&Set", "&Close"},
     {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-", "&Close\tAlt+F4", "-",
      "&About..."},
     "About Zaduved Avoza",
     "The library is not working properly. Please contact its developer.",
     "Look in:",
     "&Open",
     "&Undo",
     ""},
    {"C",
     "Zaduved Avoza",
     {"拡張子(&E):", "API Version :", "", "実行するアプリケーションプログラム(&P) :"},
     {"参照(&B)...", "設定(&S)", "閉じる(&C)"},
     {"元のサイズに戻す(&R)", "移動(&M)", "サイズ変更(&S)", "最小化(&N)", "最大化(&X)", "-",
      "閉じる(&C)\tAlt+F4", "-", "バージョン情報(&A)..."},
     "バージョン情報",
     "DLL の動作が不良です.開発元へ連絡してください.",
     "アドレス:",
     "開く(&O)",
     "元に戻す(&U)",
     "IPAPGothic"},
};

class LanguageTest : public SetupTest, public ::testing::WithParamInterface<Language> {
 protected:
  LanguageTest() {
    // LC_ALL outranks LANG and the other LC_ variables, so the tester's own settings have no
    // influence. It has to be set before AfxWinInit for the new language to take effect.
    setenv("LC_ALL", GetParam().locale, 1);
    AfxWinInit(SetupResources());  // Qt's texts follow
    // BBB is there to bring up the library error message; its library is built to report no types.
    WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}, {"BBB", FakeLibrary("fake_count0")}});
  }
  ~LanguageTest() override {
    // The same order as in the constructor: first the variable, then a new initialisation that
    // picks up the change.
    unsetenv("LC_ALL");
    AfxWinInit(SetupResources());
  }
};

QStringList Texts(const QList<QLabel *> &labels) {
  QStringList texts;
  for (QLabel *label : labels) texts.append(label->text());
  return texts;
}

TEST_P(LanguageTest, DialogSystemMenuAndAboutBoxSpeakTheLanguage) {
  const Language &language = GetParam();
  RunSetup([&](SetupView &view) {
    EXPECT_EQ(view.Window()->windowTitle(), language.caption);
    EXPECT_EQ(FamilyOf(view.Window()), UIFamily(language));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), UIFamily(language));
    QStringList labels = Texts(view.Window()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly));
    // The version shown comes from the library and not from the language, so its label is taken
    // out by its text and an empty one put in its place.
    labels.removeAll(view.Version()->text());
    labels.insert(2, "");  // the version box, between the two labels of its row
    EXPECT_EQ(labels, language.labels);
    EXPECT_EQ((QStringList{view.Browse()->text(), view.Set()->text(), view.Close()->text()}),
              language.buttons);

    // Leaves only what choosing BBB reports, so that exactly one message can be required. The
    // ASSERT on the size also guards the access to the first element.
    Messages().clear();
    view.ChooseExtension("BBB");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(QString::fromStdString(Messages()[0].text), language.message199);

    QStringList menu;
    {
      // The callback closes the menu, and the block ends this watcher before the one for the About
      // box is set up.
      WhenShown shown(OpenPopup, [&](QWidget *popup) {
        EXPECT_EQ(FamilyOf(popup), UIFamily(language));
        for (QAction *action : static_cast<QMenu *>(popup)->actions())
          menu.append(action->isSeparator() ? "-" : action->text());
        QTest::keyClick(popup, Qt::Key_Escape);
      });
      view.Key(Qt::Key_Space, Qt::AltModifier);
      EXPECT_TRUE(shown.Seen());
    }
    EXPECT_EQ(menu, language.menu);

    QString aboutCaption;
    {
      WhenShown about(OpenAboutBox, [&](QWidget *box) {
        aboutCaption = box->windowTitle();
        EXPECT_EQ(FamilyOf(box), UIFamily(language));
        QTest::keyClick(box, Qt::Key_Escape);
      });
      view.dialog.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
      EXPECT_TRUE(about.Seen());
    }
    EXPECT_EQ(aboutCaption, language.aboutCaption);
    QTest::keyClick(view.Window(), Qt::Key_Escape);
  });
}

// The layout is the template's, in dialog units, for both languages: every text must fit its
// control.
TEST_P(LanguageTest, EveryTextFitsItsControl) {
  RunSetup([&](SetupView &view) {
    for (QWidget *control : view.Window()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      QString text;
      // A control that is neither label nor button keeps an empty text and no room, and passes as
      // 0 <= 0.
      int room = 0;
      if (auto *label = qobject_cast<QLabel *>(control)) {
        text = label->text();
        room = label->contentsRect().width();
      } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        text = button->text();
        // The style's margin is taken off on both sides: a button 80 pixels wide with a margin of
        // 4 has 72 for its text.
        room = button->width() -
               2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
      }
      // The mnemonic mark is not drawn as a character, so it must not count towards the width.
      text.remove('&');
      EXPECT_LE(control->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
    }
    view.Key(Qt::Key_Escape);
  });
}

TEST_P(LanguageTest, QtsOwnTextsFollowTheLanguage) {
  const Language &language = GetParam();
  // Needed to get Qt's own dialog, whose texts are the ones under test.
  AfxSetFileDialogRunner(nullptr);
  QString lookIn, open, undo;
  RunSetup([&](SetupView &view) {
    // The caller owns a menu made by createStandardContextMenu, hence the unique_ptr. It is never
    // shown.
    std::unique_ptr<QMenu> pathMenu(view.Path()->createStandardContextMenu());
    // Undo is the first entry. Its text may carry a shortcut after a tab, so "&Undo\tCtrl+Z" is
    // cut down to "&Undo".
    undo = pathMenu->actions().first()->text().section('\t', 0, 0);
    WhenShown fileDialog(OpenAboutBox, [&](QWidget *window) {
      auto *dialog = qobject_cast<QFileDialog *>(window);
      ASSERT_TRUE(dialog);
      // The label and the button box below are found by the object names that Qt's dialog gives
      // them.
      EXPECT_EQ(FamilyOf(dialog->findChild<QLabel *>("lookInLabel")), UIFamily(language));
      lookIn = dialog->findChild<QLabel *>("lookInLabel")->text();
      open = dialog->findChild<QDialogButtonBox *>("buttonBox")
                 ->button(QDialogButtonBox::Open)
                 ->text();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    view.Click(view.Browse());
    EXPECT_TRUE(fileDialog.Seen());
    view.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(lookIn, language.lookIn);
  EXPECT_EQ(open, language.open);
  EXPECT_EQ(undo, language.undo);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, ::testing::ValuesIn(kLanguages),
                         [](const auto &info) {
                           // Test names may hold only letters, digits and underscores, which rules
                           // out "en_US.UTF-8" itself. The first character, 'C' or 'e', is enough
                           // to tell the two entries apart.
                           return std::string(info.param.locale[0] == 'C' ? "Japanese" : "English");
                         });

}  // namespace
}  // namespace setuptest
