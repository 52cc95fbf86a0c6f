// SPDX-License-Identifier: MIT
// The system menu, the About box and the minimised icon.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <functional>
#include <memory>

#include "framework/app.h"
#include "minimized_icon.h"
#include "setup_fixture.h"

namespace setuptest {
namespace {

// These tests open the setup dialog through RunSetup and act on it inside the callback, by key
// presses, posted events or WM_SYSCOMMAND messages. Menus and the About box take over input while
// they are open, so a WhenShown watcher is set up before the action that opens one, and its
// callback inspects the popup and then closes it. Results are copied into locals or checked
// through Seen() once the opening call is back. Dialog tests finish by closing the dialog, and
// several then check that no message was reported. The icon's position is also tested as plain
// arithmetic, without a dialog, and the painting test builds on that arithmetic.
class AboutTest : public SetupTest {
 protected:
  AboutTest() { WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}}); }
};

// Compared by value, so whole menus can be checked with one EXPECT_EQ: a wrong text, a wrong
// enabled state or a changed order all fail.
struct MenuItem {
  std::string text;
  bool enabled;
  bool operator==(const MenuItem &) const = default;
};

// The popup has to be a QMenu, as the cast is unchecked. Texts are copied out, so the result
// outlives the menu. A separator becomes "-" whatever text it carries, and counts as enabled in
// the expected lists.
std::vector<MenuItem> ItemsOf(QWidget *popup) {
  std::vector<MenuItem> items;
  for (QAction *action : static_cast<QMenu *>(popup)->actions()) {
    items.push_back(
        {action->isSeparator() ? "-" : action->text().toStdString(), action->isEnabled()});
  }
  return items;
}

// The items of the popup menu that `open` opens; none when it opens no menu.
std::vector<MenuItem> MenuOpenedBy(const std::function<void()> &open) {
  std::vector<MenuItem> items;
  // Set up before open() runs, because a menu with its own loop keeps open() from returning until
  // the Escape sent here closes it.
  WhenShown menu(OpenPopup, [&](QWidget *popup) {
    items = ItemsOf(popup);
    QTest::keyClick(popup, Qt::Key_Escape);
  });
  // For a menu with its own loop the items are already there when this returns, and the wait below
  // ends at once.
  open();
  // An edit box's menu pops up without a loop of its own; one that never opens gives no items.
  (void)QTest::qWaitFor([&] { return menu.Seen(); }, 30000);
  return items;
}

TEST_F(AboutTest, SystemMenuHasTheUsualCommandsAndTheAboutEntry) {
  // Restore, Size and Maximize are greyed: the dialog is neither minimised nor resizable here.
  const std::vector<MenuItem> expected = {{"元のサイズに戻す(&R)", false}, {"移動(&M)", true},
                                          {"サイズ変更(&S)", false},       {"最小化(&N)", true},
                                          {"最大化(&X)", false},           {"-", true},
                                          {"閉じる(&C)\tAlt+F4", true},    {"-", true},
                                          {"バージョン情報(&A)...", true}};
  RunSetup([&](SetupView &view) {
    EXPECT_EQ(MenuOpenedBy([&] {
                QPoint inside(5, 5);
                // The event carries the point twice, local to the window and on the screen;
                // mapToGlobal keeps the two in agreement.
                QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside,
                                             view.Window()->mapToGlobal(inside));
                QApplication::sendEvent(view.Window(), &rightClick);
              }),
              expected);
    // Alt+Space where no window manager takes it, from every control; Shift+F10 and the Menu key
    // under any, which in the path box open its edit menu instead.
    std::unique_ptr<QMenu> editMenu(view.Path()->createStandardContextMenu());
    // The reference for the path box is taken from a menu the box itself builds, so Qt's texts and
    // the enabled states for the box's present content need not be written out here.
    const std::vector<MenuItem> edit = ItemsOf(editMenu.get());
    // Were the two menus equal, the checks below could not tell which one had opened.
    ASSERT_NE(edit, expected);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Space, Qt::AltModifier},
                                                              {Qt::Key_F10, Qt::ShiftModifier},
                                                              {Qt::Key_Menu, Qt::NoModifier}};
    // The element type is spelled out because the controls are of different widget classes, from
    // which a braced list could not deduce a common type.
    for (QWidget *control : std::initializer_list<QWidget *>{view.Extensions(), view.Types(),
                                                             view.Path(), view.Browse()}) {
      const bool isPath = control == view.Path();
      for (const auto &[key, modifiers] : keys) {
        control->setFocus(Qt::TabFocusReason);
        // Twelve combinations. In the path box Alt+Space gives the system menu while Shift+F10 and
        // Menu give the edit menu; in Browse all three give the system menu.
        EXPECT_EQ(MenuOpenedBy([&] { view.Key(key, modifiers); }),
                  isPath && key != Qt::Key_Space ? edit : expected)
            << QKeySequence(key | modifiers).toString().toStdString() << " in "
            << control->metaObject()->className();
      }
      // Where the platform makes the Menu key a context-menu event of the focused control.
      EXPECT_EQ(MenuOpenedBy([&] {
                  QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                                 control->mapToGlobal(QPoint(5, 5)));
                  QApplication::sendEvent(control, &fromKeyboard);
                }),
                isPath ? edit : expected)
          << "context menu key in " << control->metaObject()->className();
    }
    // Seventeen menus have been closed with Escape by now, and none of those key presses may have
    // reached the dialog. The next one is meant for it.
    EXPECT_TRUE(view.Window()->isVisible());
    view.Key(Qt::Key_Escape);
  });
}

// At namespace scope because the help opener below captures nothing and needs somewhere to put the
// links. It outlives a test, so the test clears it first.
std::vector<std::string> theHelpLinks;

// F1 opens the program's manual page, from every control and from the About box, and changes
// nothing else.
TEST_F(AboutTest, F1OpensTheProgramsManualPage) {
  theHelpLinks.clear();
  AfxSetHelpOpener([](LPCSTR link) { theHelpLinks.push_back(link); });
  RunSetup([](SetupView &view) {
    for (QWidget *control : std::initializer_list<QWidget *>{view.Extensions(), view.Types(),
                                                             view.Path(), view.Browse()}) {
      control->setFocus(Qt::TabFocusReason);
      view.Key(Qt::Key_F1);
    }
    WhenShown about(OpenAboutBox, [](QWidget *box) {
      QTest::keyClick(box, Qt::Key_F1);
      QTest::keyClick(box, Qt::Key_Escape);
    });
    // Seen() is checked right after this call, so the box must open, take both keys and close
    // before SendMessage returns.
    view.dialog.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    EXPECT_TRUE(about.Seen());
    EXPECT_TRUE(view.Window()->isVisible());
    view.Key(Qt::Key_Escape);
  });
  // Taken out again so that later tests do not collect links here.
  AfxSetHelpOpener(nullptr);
  // One link for each of the four controls and one for the About box.
  EXPECT_EQ(theHelpLinks, std::vector<std::string>(5, "man:tdsetup(1)"));
  EXPECT_TRUE(Messages().empty());
}

enum class CloseAbout { kOkButton, kEscape, kCloseBox };

// GoogleTest finds this by argument-dependent lookup and prints the name of the way in a failure
// instead of raw bytes.
void PrintTo(CloseAbout way, std::ostream *out) {
  *out << (way == CloseAbout::kOkButton ? "kOkButton"
           : way == CloseAbout::kEscape ? "kEscape"
                                        : "kCloseBox");
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from AboutTest.
class AboutBoxTest : public AboutTest, public ::testing::WithParamInterface<CloseAbout> {};

TEST_P(AboutBoxTest, TheMenusAboutEntryOpensTheAboutBoxAndClosingItChangesNothing) {
  RunSetup([](SetupView &view) {
    // Moves the dialog off its initial state, so that an About box that reset it would be noticed:
    // row 1, counted from zero, is application number 2 in the check below.
    view.ChooseType(1);
    QWidget *focus = QApplication::focusWidget();
    bool shown = false;
    WhenShown about(OpenAboutBox, [&](QWidget *box) {
      shown = true;
      EXPECT_TRUE(QTest::qWaitForWindowActive(box));
      EXPECT_EQ(box->windowTitle(), "バージョン情報");
      // Either being disabled or being inactive is enough to show that the owner is blocked.
      EXPECT_FALSE(view.Window()->isEnabled() && view.Window()->isActiveWindow());
      auto *ok = qobject_cast<QPushButton *>(QApplication::focusWidget());
      ASSERT_TRUE(ok);
      EXPECT_EQ(ok->text(), "OK");
      QPoint ownerCentre = view.Window()->frameGeometry().center();
      QPoint boxCentre = box->geometry().center();
      // Allows for rounding in the two centres: one pixel off in both x and y still passes, three
      // pixels in all do not.
      EXPECT_LE((ownerCentre - boxCentre).manhattanLength(), 2);
      switch (GetParam()) {
        case CloseAbout::kOkButton:
          QTest::mouseClick(ok, Qt::LeftButton);
          break;
        case CloseAbout::kEscape:
          QTest::keyClick(ok, Qt::Key_Escape);
          break;
        case CloseAbout::kCloseBox:
          box->close();
          break;
      }
    });
    // A is the mnemonic of the About entry. Both watchers must be ready before Alt+Space, since
    // the menu opens the box and everything is over when view.Key returns.
    WhenShown menu(OpenPopup, [](QWidget *popup) { QTest::keyClick(popup, Qt::Key_A); });
    view.Key(Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(shown);
    EXPECT_EQ(OpenAboutBox(), nullptr);
    EXPECT_TRUE(view.Window()->isVisible());
    EXPECT_EQ(view.dialog.m_nAppNumber, 2);
    // Focus comes back with activation, so the window has to be active before the focus widget is
    // compared.
    EXPECT_TRUE(QTest::qWaitForWindowActive(view.Window()));
    EXPECT_EQ(QApplication::focusWidget(), focus);
    view.Key(Qt::Key_Escape);
  });
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxTest,
                         ::testing::Values(CloseAbout::kOkButton, CloseAbout::kEscape,
                                           CloseAbout::kCloseBox));

TEST_F(AboutTest, Commands16To31OpenTheAboutBoxAnd32DoesNot) {
  RunSetup([](SetupView &view) {
    for (UINT command = 16; command <= 32; ++command) {
      // A new watcher for each command, so Seen() starts out false every time and an earlier box
      // cannot count for a later command.
      WhenShown about(OpenAboutBox, [](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
      view.dialog.SendMessage(WM_SYSCOMMAND, command, 0);
      // The low four bits of a system command do not select it: 31 & 0xFFF0 is 16, the same as for
      // 16 itself, while 32 stays 32.
      EXPECT_EQ(about.Seen(), command < 32) << command;
    }
    EXPECT_TRUE(view.Window()->isVisible());
    view.Key(Qt::Key_Escape);
  });
}

TEST_F(AboutTest, SystemCommandsKeepTheirMeaning) {
  RunSetup([](SetupView &view) {
    view.dialog.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(view.dialog.IsIconic());
    view.dialog.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(view.dialog.IsIconic());
    // Maximize is refused, in line with its greyed menu entry. Close comes last because it ends
    // the dialog, so no Escape follows.
    view.dialog.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_FALSE(view.Window()->isMaximized());
    view.dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(view.Window()->isVisible());
  });
  EXPECT_TRUE(Messages().empty());
}

// A client rectangle and the origin expected for a 32 by 32 icon in it.
struct IconCase {
  CRect client;
  LONG x, y;
  friend void PrintTo(const IconCase &value, std::ostream *out) {
    *out << value.client.Width() << "x" << value.client.Height();
  }
};

class MinimizedIconTest : public ::testing::TestWithParam<IconCase> {};

// The expected values fit (size - 32 + 1) / 2 in integer division. The last case is 100 by 50 and
// gives 69 / 2 = 34 and 19 / 2 = 9; its left 10 and top 20 are not added, so the origin is
// relative to the client area.
TEST_P(MinimizedIconTest, IconIsCentredWithTruncation) {
  CPoint origin = MinimizedIconOrigin(GetParam().client, 32, 32);
  EXPECT_EQ(origin.x, GetParam().x);
  EXPECT_EQ(origin.y, GetParam().y);
}

// One pixel wider than the icon gives 1; 32 narrower gives -15 (truncated toward zero), not -16.
INSTANTIATE_TEST_SUITE_P(Clients, MinimizedIconTest,
                         ::testing::Values(IconCase{CRect(0, 0, 33, 33), 1, 1},
                                           IconCase{CRect(0, 0, 0, 0), -15, -15},
                                           IconCase{CRect(0, 0, 32, 32), 0, 0},
                                           IconCase{CRect(0, 0, 31, 1), 0, -15},
                                           IconCase{CRect(10, 20, 110, 70), 34, 9}));

TEST_F(AboutTest, MinimizedDialogDrawsItsIconAndOffersItForDragging) {
  RunSetup([](SetupView &view) {
    HICON icon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    EXPECT_EQ(reinterpret_cast<HICON>(view.dialog.SendMessage(WM_QUERYDRAGICON)), icon);
    EXPECT_FALSE(view.Window()->windowIcon().isNull());
    // Menus and docks ask for 48 pixels and more.
    for (int size : {16, 32, 48, 64, 128, 256})
      EXPECT_TRUE(view.Window()->windowIcon().availableSizes().contains(QSize(size, size))) << size;

    view.dialog.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    QWidget *window = view.Window();
    QImage painted(window->size(), QImage::Format_ARGB32_Premultiplied);
    // DrawChildren is left out of the flags, so the controls do not cover the background and icon
    // under test.
    window->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);

    CPoint origin = MinimizedIconOrigin(CRect(0, 0, window->width(), window->height()), 32, 32);
    // Same size and format as the painted image, since QImage's comparison takes both into account
    // as well as the pixels.
    QImage expected(window->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(window->palette().window().color());
    QPainter painter(&expected);
    painter.drawPixmap(origin.x, origin.y, icon->pixmap(32, 32));
    // Ends painting before the image is compared.
    painter.end();
    EXPECT_EQ(painted, expected);
    view.dialog.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    view.Key(Qt::Key_Escape);
  });
}

}  // namespace
}  // namespace setuptest
