// The Qt module, shown off screen: the box it makes and the way MessageBoxA reaches it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "tdmsgbox.h"
#include "win_loader.h"
#include "win_message.h"
#include "win_text.h"

namespace {

struct SeenBox {
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QWidget *parent = nullptr;
  bool modal = false;
};

// Once the next modal box is up, notes what it shows into seen and closes it with its button.
void CloseNextBox(SeenBox &seen) {
  QTimer::singleShot(0, [&seen] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) return CloseNextBox(seen);  // not up yet
    seen = {box->text(), box->windowTitle(), box->icon(), {}, box->parentWidget(), box->isModal()};
    for (QAbstractButton *b : box->buttons()) seen.buttons << b->text();
    box->button(QMessageBox::Ok)->click();
  });
}

TEST(MessageBoxModule, ShowsAModalBoxWithTheIconOfItsType) {
  ScopedLibrary module(
      LoadLibraryA((std::string(TDLibraryFolder()) + "/" TDMSGBOX_MODULE).c_str()));
  ASSERT_TRUE(module);
  auto show =
      reinterpret_cast<TDShowMessageBoxFunction>(GetProcAddress(module.Get(), TDMSGBOX_EXPORT));
  ASSERT_NE(show, nullptr);
  struct {
    unsigned type;
    QMessageBox::Icon icon;
  } cases[] = {{MB_ICONERROR, QMessageBox::Critical},
               {MB_ICONEXCLAMATION, QMessageBox::Warning},
               {MB_ICONINFORMATION, QMessageBox::Information},
               {MB_ICONQUESTION, QMessageBox::Question},
               {MB_OK, QMessageBox::NoIcon}};
  QWidget owner;
  for (const auto &c : cases) {
    SeenBox seen;
    CloseNextBox(seen);
    EXPECT_EQ(show(&owner, "実行ファイルが見つかりません", "Rozovud Orerarudur", c.type, -1), IDOK);
    EXPECT_EQ(seen.text, QString::fromUtf8("実行ファイルが見つかりません"));
    EXPECT_EQ(seen.caption, QStringLiteral("Rozovud Orerarudur"));
    EXPECT_EQ(seen.icon, c.icon) << c.type;
    EXPECT_EQ(seen.buttons.size(), 1);
    EXPECT_EQ(seen.parent, &owner);
    EXPECT_TRUE(seen.modal);
  }
}

TEST(MessageBoxModule, IsWhereMessageBoxAGoesWithADisplay) {
  setenv("DISPLAY", ":0", 1);  // the box is off screen whatever the variable says
  TDSetCodePage(932);
  SeenBox seen;
  CloseNextBox(seen);
  // "ファイル" in code page 932 reaches the box as the same characters.
  EXPECT_EQ(MessageBoxA(nullptr, "\x83\x74\x83\x40\x83\x43\x83\x8b", "caption", MB_ICONERROR),
            IDOK);
  TDSetCodePage(0);
  unsetenv("DISPLAY");
  EXPECT_EQ(seen.text, QString::fromUtf8("ファイル"));
}

}  // namespace

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
