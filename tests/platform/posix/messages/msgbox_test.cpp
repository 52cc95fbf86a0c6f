// SPDX-License-Identifier: MIT
// The Qt module, shown off screen: the box it makes and the way MessageBoxA reaches it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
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

// Tests the message box module by showing real boxes on Qt's off-screen platform and reading back
// what they display. A test arms CloseNextBox and then makes a call that blocks while the box is
// up; the timer fires inside that wait, copies the box into a SeenBox and clicks its button, which
// lets the call return. Most tests load the module and call its exported function directly, while
// the last goes through MessageBoxA and TDMessageBoxForFile. The QApplication made in main has to
// exist before any of this runs.
struct SeenBox {
  QString text, informative, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QWidget *parent = nullptr;
  bool modal = false;
  int width = 0, titleNeeds = 0;  // the box's width, and what its caption needs in a title bar
  QList<QSize> iconSizes;         // of its window icon
};

// Once the next modal box is up, notes what it shows into seen and closes it with its button.
void CloseNextBox(SeenBox &seen) {
  // The timer fires only once events are processed, which happens inside the blocking call that
  // follows. It holds seen by reference, so that object must live until the box has closed. One
  // call serves one box.
  QTimer::singleShot(0, [&seen] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) return CloseNextBox(seen);  // not up yet
    const QFontMetrics metrics = box->fontMetrics();
    // The values follow the member order of SeenBox, so a new member needs its place here too. The
    // empty braces stand for buttons, filled just below. The title's need is its text width plus
    // ten font heights: 120 pixels of text in a font 16 high make 280.
    seen = {box->text(),
            box->informativeText(),
            box->windowTitle(),
            box->icon(),
            {},
            box->parentWidget(),
            box->isModal(),
            box->width(),
            metrics.horizontalAdvance(box->windowTitle()) + 10 * metrics.height(),
            box->windowIcon().availableSizes()};
    for (QAbstractButton *b : box->buttons()) seen.buttons << b->text();
    // Comes last, because the click ends the box and everything must have been read by then.
    box->button(QMessageBox::Ok)->click();
  });
}

// The cast is unchecked, so the exported function must really have this signature. The pointer is
// usable only while the module stays loaded.
TDShowMessageBoxFunction ShowFunction(const ScopedLibrary &module) {
  return reinterpret_cast<TDShowMessageBoxFunction>(GetProcAddress(module.Get(), TDMSGBOX_EXPORT));
}

// A failed load shows up as an empty ScopedLibrary, which the callers assert on before they look
// for the function.
ScopedLibrary LoadModule() {
  return ScopedLibrary(
      LoadLibraryA((std::string(TDLibraryFolder()) + "/" TDMSGBOX_MODULE).c_str()));
}

TEST(MessageBoxModule, ShowsAModalBoxWithTheIconOfItsType) {
  ScopedLibrary module = LoadModule();
  ASSERT_TRUE(module);
  TDShowMessageBoxFunction show = ShowFunction(module);
  ASSERT_NE(show, nullptr);
  // MB_OK carries no icon bits, so the last case stands for a box without an icon.
  struct {
    unsigned type;
    QMessageBox::Icon icon;
  } cases[] = {{MB_ICONERROR, QMessageBox::Critical},
               {MB_ICONEXCLAMATION, QMessageBox::Warning},
               {MB_ICONINFORMATION, QMessageBox::Information},
               {MB_ICONQUESTION, QMessageBox::Question},
               {MB_OK, QMessageBox::NoIcon}};
  // Never shown; it only has to turn up as the parent of the box.
  QWidget owner;
  for (const auto &c : cases) {
    SeenBox seen;
    CloseNextBox(seen);
    TDMessageBoxContent content = {"実行ファイルが見つかりません",
                                   "/home/me/memo.doc\nChoose again.", "Rozovud Orerarudur", c.type,
                                   nullptr};
    EXPECT_EQ(show(&owner, &content, -1), IDOK);
    EXPECT_EQ(seen.text, QString::fromUtf8("実行ファイルが見つかりません"));
    EXPECT_EQ(seen.informative, QStringLiteral("/home/me/memo.doc\nChoose again."));
    EXPECT_EQ(seen.caption, QStringLiteral("Rozovud Orerarudur"));
    EXPECT_EQ(seen.icon, c.icon) << c.type;
    EXPECT_EQ(seen.buttons.size(), 1);
    EXPECT_EQ(seen.parent, &owner);
    EXPECT_TRUE(seen.modal);
  }
}

// Without the room, a window manager cuts the caption of a box whose text is short.
TEST(MessageBoxModule, IsAtLeastAsWideAsItsCaptionNeeds) {
  ScopedLibrary module = LoadModule();
  ASSERT_TRUE(module);
  for (const char *caption : {"Rozovud Orerarudur", "A caption that is much longer than its text",
                              "ファイルの種類が不明です ファイルの種類が不明です"}) {
    SeenBox seen;
    CloseNextBox(seen);
    // The text is a single letter, so it cannot be what makes the box wide enough.
    TDMessageBoxContent content = {"x", "", caption, MB_ICONERROR, nullptr};
    EXPECT_EQ(ShowFunction(module)(nullptr, &content, -1), IDOK);
    EXPECT_GE(seen.width, seen.titleNeeds) << caption;
    // Both numbers start at 0 and would pass the comparison above if the box had never been read.
    EXPECT_GT(seen.titleNeeds, 0);
  }
}

// Encodes a plain square in memory; its size is what later identifies the image among the icon's
// sizes.
QByteArray Png(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST(MessageBoxModule, TakesItsWindowIconFromTheIconGroup) {
  ScopedLibrary module = LoadModule();
  ASSERT_TRUE(module);
  // The icon images below hold bare pointers into these arrays, so both must stay alive until the
  // box has closed.
  const QByteArray large = Png(32), small = Png(16);
  const TDIconImage images[] = {
      {reinterpret_cast<const unsigned char *>(large.data()), static_cast<size_t>(large.size())},
      {reinterpret_cast<const unsigned char *>(small.data()), static_cast<size_t>(small.size())},
      {reinterpret_cast<const unsigned char *>("not a png"), 9}};  // passed over
  const TDIconGroup group = {images, 3};
  SeenBox seen;
  CloseNextBox(seen);
  TDMessageBoxContent content = {"text", "", "caption", MB_ICONERROR, &group};
  EXPECT_EQ(ShowFunction(module)(nullptr, &content, -1), IDOK);
  EXPECT_TRUE(seen.iconSizes.contains(QSize(32, 32))) << seen.iconSizes.size();
  EXPECT_TRUE(seen.iconSizes.contains(QSize(16, 16))) << seen.iconSizes.size();
}

TEST(MessageBoxModule, IsWhereMessageBoxAGoesWithADisplay) {
  setenv("DISPLAY", ":0", 1);  // the box is off screen whatever the variable says
  TDSetCodePage(932);
  const QByteArray png = Png(32);
  const TDIconImage image = {reinterpret_cast<const unsigned char *>(png.data()),
                             static_cast<size_t>(png.size())};
  const TDIconGroup programIcon = {&image, 1};
  TDSetMessageBoxIcon(&programIcon);
  SeenBox seen, aboutFile;
  CloseNextBox(seen);
  // "ファイル" in code page 932 reaches the box as the same characters.
  EXPECT_EQ(MessageBoxA(nullptr, "\x83\x74\x83\x40\x83\x43\x83\x8b", "caption", MB_ICONERROR),
            IDOK);
  // The first request was used up by the first box; without a new one the next call would wait for
  // a click that never comes.
  CloseNextBox(aboutFile);
  EXPECT_EQ(TDMessageBoxForFile(nullptr, "text", "caption", MB_ICONERROR,
                                "/tmp/\x83\x74\x83\x40.doc", "\x83\x43\x83\x8b"),
            IDOK);
  // programIcon is local, so the pointer to it is withdrawn before the function ends. The checks
  // before this point do not abort the test, so this clean-up is reached even when one fails.
  TDSetMessageBoxIcon(nullptr);
  TDSetCodePage(0);
  unsetenv("DISPLAY");
  EXPECT_EQ(seen.text, QString::fromUtf8("ファイル"));
  EXPECT_EQ(seen.informative, QString());
  EXPECT_EQ(seen.iconSizes, QList<QSize>{QSize(32, 32)});  // the program's icon
  // File and hint are each converted from code page 932 and joined by a line break.
  EXPECT_EQ(aboutFile.informative, QString::fromUtf8("/tmp/ファ.doc\nイル"));
}

}  // namespace

// GoogleTest takes its own flags out of the arguments before Qt sees them. The platform variable
// must be set before the QApplication is constructed, because that is when Qt picks its platform.
int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
