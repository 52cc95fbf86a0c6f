// SPDX-License-Identifier: MIT
// The dialog as template 102 lays it out: size, font, positions, tab order.
#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>

#include "framework/dialog_units.h"
#include "setup_fixture.h"

namespace setuptest {
namespace {

// Opens the dialog on a library key and checks its look and keyboard order from outside. Expected
// positions are given in the template's dialog units and converted with the units of the window's
// own font, so they hold only if that font is the right one. Focus cues are checked by grabbing a
// control with and without the focus and comparing the images. Each test ends by sending Escape,
// which closes the dialog and lets RunSetup return.
class LayoutTest : public SetupTest {
 protected:
  LayoutTest() { WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}}); }
};

TEST_F(LayoutTest, DialogHasTheTemplatesSizeInDialogUnitsOfItsFont) {
  RunSetup([](SetupView &view) {
    QDialog *window = view.Window();
    EXPECT_EQ(QFontInfo(window->font()).family(), "IPAPGothic");
    DialogUnits units = DialogUnitsOf(window->font());
    EXPECT_EQ(window->size(), units.ToPixels(0, 0, 207, 131).size());
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(view.Path()->geometry(), units.ToPixels(4, 87, 142, 14));
    EXPECT_EQ(view.Types()->geometry(), units.ToPixels(4, 27, 199, 41));
    EXPECT_EQ(view.Set()->geometry(), units.ToPixels(45, 110, 50, 14));
    Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    view.Key(Qt::Key_Escape);
  });
}

TEST_F(LayoutTest, TheDroppedListOpensBelowTheBoxWithinTheTemplatesHeight) {
  std::vector<std::pair<std::string, std::string>> rows;
  // Rows "AAA" to "RRR" replace the fixture's single one; eighteen are more than the template's
  // height can show, so the list has to scroll.
  for (char c = 'A'; c < 'A' + 18; ++c)
    rows.emplace_back(std::string(3, c), FakeLibrary("fake_two"));
  WriteLibraryKey(rows);
  RunSetup([](SetupView &view) {
    QComboBox *combo = view.Extensions();
    ASSERT_EQ(combo->count(), 18);
    // Alt+Down drops a combo box's list open.
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *list = combo->view();
    ASSERT_TRUE(list->isVisible());
    // The dropped list is a window of its own, so both rectangles are put in screen coordinates
    // before they are compared.
    QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    QRect dropped(list->window()->mapToGlobal(QPoint(0, 0)), list->window()->size());
    // The template's height of 57 units covers the closed box and the open list together, so the
    // limit is measured from the top of the box.
    int templateBottom =
        box.top() + DialogUnitsOf(view.Window()->font()).ToPixels(46, 9, 47, 57).height();
    // QRect::bottom() is the last row inside the rectangle, so the list may share that one row
    // with the box.
    EXPECT_GE(dropped.top(), box.bottom());
    EXPECT_LE(dropped.bottom(), templateBottom);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    view.Key(Qt::Key_Escape);
  });
}

TEST_F(LayoutTest, TheExtensionBoxShowsTheFocusAtStart) {
  RunSetup([](SetupView &view) {
    QComboBox *combo = view.Extensions();
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QImage focused = combo->grab().toImage();
    // Nothing but the focus moves between the two grabs, so a difference in the images is the
    // focus cue.
    view.Path()->setFocus(Qt::OtherFocusReason);
    QImage unfocused = combo->grab().toImage();
    EXPECT_NE(focused, unfocused) << "no focus cue";
    view.Key(Qt::Key_Escape);
  });
}

// Pixels on the edge of the rectangle that differ clearly between the two images.
int EdgePixelsThatDiffer(const QImage &a, const QImage &b, const QRect &rect) {
  int count = 0;
  for (int x = rect.left(); x <= rect.right(); ++x) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      // The loops visit the whole rectangle, and this line skips its inside.
      if (x != rect.left() && x != rect.right() && y != rect.top() && y != rect.bottom()) continue;
      QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      // The distance adds the three channels and runs from 0 to 765. Colours that differ by 50 in
      // each channel give 150 and are not yet counted.
      int distance = std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                     std::abs(p.blue() - q.blue());
      if (distance > 150) ++count;
    }
  }
  return count;
}

TEST_F(LayoutTest, TheTypeListFramesItsCurrentRowWhileItHasTheFocus) {
  RunSetup([](SetupView &view) {
    QListWidget *list = view.Types();
    view.Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    QImage focused = list->viewport()->grab().toImage();
    view.Key(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), list);
    QImage unfocused = list->viewport()->grab().toImage();
    // visualItemRect is in viewport coordinates, which is why the viewport was grabbed and not the
    // whole list.
    QRect row = list->visualItemRect(list->currentItem());
    // A dotted frame marks at least a quarter of the row's edge.
    EXPECT_GE(EdgePixelsThatDiffer(focused, unfocused, row), row.width() / 2) << "no focus cue";
    view.Key(Qt::Key_Escape);
  });
}

TEST_F(LayoutTest, TabOrderIsTemplateOrderSkippingDisabledSet) {
  RunSetup([](SetupView &view) {
    // The focus at the start is the first entry. Five Tabs make six entries, and the last must be
    // the extension box again; nothing has been typed, so Set is disabled and gets no turn.
    std::vector<QWidget *> visited{QApplication::focusWidget()};
    for (int i = 0; i < 5; ++i) {
      view.Key(Qt::Key_Tab);
      visited.push_back(QApplication::focusWidget());
    }
    std::vector<QWidget *> expected{view.Extensions(), view.Types(), view.Path(),
                                    view.Browse(),     view.Close(), view.Extensions()};
    EXPECT_EQ(visited, expected);
    view.Key(Qt::Key_Escape);
  });
}

}  // namespace
}  // namespace setuptest
