// SPDX-License-Identifier: MIT
// What a screen reader learns of each control: its name and role, as Qt's accessibility gives it.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "setup_fixture.h"

namespace setuptest {
namespace {

class AccessibilityTest : public SetupTest {
 protected:
  AccessibilityTest() { WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}}); }
};

// Equality and PrintTo let GoogleTest compare whole vectors of these and show the name and role of
// each entry that differs.
struct Named {
  QString name;
  QAccessible::Role role;
  bool operator==(const Named &) const = default;
  friend void PrintTo(const Named &value, std::ostream *out) {
    *out << value.name.toStdString() << " (role " << value.role << ")";
  }
};

// A widget without an accessible interface gives NoRole, which no test expects, so it cannot pass
// for a control that merely has an empty name. Qt owns the interface, so it is not deleted here.
Named NameOf(QWidget *widget) {
  QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
  if (!accessible) return {"", QAccessible::NoRole};
  return {accessible->text(QAccessible::Name), accessible->role()};
}

// Only the ampersand goes: a letter in brackets, as in "参照(B)...", is part of the text and stays
// in the name.
TEST_F(AccessibilityTest, EveryControlIsNamedByItsLabelOrItsTextWithoutTheAccessKey) {
  RunSetup([](SetupView &view) {
    EXPECT_EQ(NameOf(view.Extensions()), (Named{"拡張子(E):", QAccessible::ComboBox}));
    EXPECT_EQ(NameOf(view.Types()), (Named{"ファイルの種類", QAccessible::List}));
    EXPECT_EQ(NameOf(view.Path()),
              (Named{"実行するアプリケーションプログラム(P) :", QAccessible::EditableText}));
    EXPECT_EQ(NameOf(view.Browse()), (Named{"参照(B)...", QAccessible::Button}));
    EXPECT_EQ(NameOf(view.Set()), (Named{"設定(S)", QAccessible::Button}));
    EXPECT_EQ(NameOf(view.Close()), (Named{"閉じる(C)", QAccessible::Button}));
    EXPECT_EQ(NameOf(view.Version()), (Named{"1.00", QAccessible::StaticText}));
    view.Key(Qt::Key_Escape);
  });
}

TEST_F(AccessibilityTest, TheAboutBoxNamesItsIconTextsAndButton) {
  RunSetup([](SetupView &view) {
    std::vector<Named> named;
    WhenShown about(OpenAboutBox, [&](QWidget *box) {
      // Direct children come in the order in which the box holds them, so the expected list below
      // fixes that order too. Widgets nested inside a control are left out.
      for (QWidget *control : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        named.push_back(NameOf(control));
      QTest::keyClick(box, Qt::Key_Escape);
    });
    // The call returns once the handler has closed the box, so the list is complete when it is
    // checked.
    view.dialog.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    ASSERT_TRUE(about.Seen());
    const std::vector<Named> expected = {{"tdsetup_tests", QAccessible::Graphic},
                                         {"Tandrel Version 2.3", QAccessible::StaticText},
                                         {"Copyright (C) Obrenti", QAccessible::StaticText},
                                         {"OK", QAccessible::Button},
                                         {"All rights reserved.", QAccessible::StaticText},
                                         {"", QAccessible::StaticText}};
    EXPECT_EQ(named, expected);
    view.Key(Qt::Key_Escape);
  });
}

// In "Save && &Quit" the pair becomes one ampersand and the single one before Q is dropped, giving
// "Save & Quit". A lone ampersand at the end goes as well, although no letter follows it.
TEST(AccessKeyTest, TheAmpersandOfAnAccessKeyGoesAndADoubledOneStays) {
  EXPECT_EQ(AfxWithoutAccessKeys("&Browse..."), "Browse...");
  EXPECT_EQ(AfxWithoutAccessKeys("参照(&B)..."), "参照(B)...");
  EXPECT_EQ(AfxWithoutAccessKeys("Save && &Quit"), "Save & Quit");
  EXPECT_EQ(AfxWithoutAccessKeys("Trailing&"), "Trailing");
  EXPECT_EQ(AfxWithoutAccessKeys(""), "");
}

}  // namespace
}  // namespace setuptest
