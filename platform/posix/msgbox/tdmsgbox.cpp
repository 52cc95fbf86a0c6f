// SPDX-License-Identifier: MIT
#include "tdmsgbox.h"

#include <errno.h>
#include <unistd.h>

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QSpacerItem>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "win_font.h"
#include "win_message.h"

namespace {

QMessageBox::Icon IconFor(unsigned type) {
  switch (type & 0xF0) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

QIcon IconOf(const TDIconGroup &group) {
  QIcon icon;
  for (size_t i = 0; i < group.count; ++i) {
    QPixmap image;
    if (image.loadFromData(group.images[i].png, static_cast<uint>(group.images[i].size), "PNG"))
      icon.addPixmap(image);
  }
  return icon;
}

// A title bar shows the caption beside the window's icon and its buttons; a window manager draws
// it in its own font, so the box's font stands in for it, and ten lines' height for the rest.
int TitleBarWidth(const QMessageBox &box) {
  const QFontMetrics metrics = box.fontMetrics();
  return metrics.horizontalAdvance(box.windowTitle()) + 10 * metrics.height();
}

// The width in which the informative text reads without being squeezed: its widest line, up to
// about 65 characters (QMessageBox wraps it to the width of the main text, however short).
int ReadingWidth(const QMessageBox &box) {
  const QFontMetrics metrics = box.fontMetrics();
  int widest = 0;
  for (const QString &line : box.informativeText().split(u'\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return std::min(widest, 65 * metrics.averageCharWidth());
}

// QMessageBox sizes itself to its texts, whatever its minimum width says; a spacer across its grid
// keeps it at least as wide as the title bar and the informative text need.
void Widen(QMessageBox &box) {
  auto *grid = qobject_cast<QGridLayout *>(box.layout());
  if (!grid) return;
  int width = std::max(TitleBarWidth(box), ReadingWidth(box));
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int TDShowMessageBox(
    void *owner, const TDMessageBoxContent *content, int shownFd) {
  // A program without Qt gets an application for the one call; Qt ends the process when it cannot
  // load its platform, which is why such a program calls this in a child process of its own.
  std::unique_ptr<QApplication> app;
  if (!QCoreApplication::instance()) {
    // Named as the program, so that its window class (StartupWMClass) and its app id
    // (tandrel-<program>.desktop) tie the box to the program's desktop entry and icon.
    static int argc = 1;
    static char *argv[] = {program_invocation_short_name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("tandrel-") +
                                        QString::fromLocal8Bit(program_invocation_short_name));
    // The UI font of the user's language, as TDSETUP's windows have it.
    QApplication::setFont(
        QFont(QString::fromStdString(TDUIFontFamily(GetUserDefaultUILanguage(), nullptr)), 9));
  } else if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
    return 0;  // a core-only application cannot show widgets
  }
  QMessageBox box(IconFor(content->type), QString::fromUtf8(content->caption),
                  QString::fromUtf8(content->text), QMessageBox::Ok, static_cast<QWidget *>(owner));
  box.setInformativeText(QString::fromUtf8(content->informative));
  // A box of fixed size: a close button, no maximise.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  if (content->icon) box.setWindowIcon(IconOf(*content->icon));
  Widen(box);
  // The first turn of the box's own event loop comes once the box has been shown.
  if (shownFd >= 0)
    QTimer::singleShot(0, &box, [shownFd] {
      const char up = 1;
      ssize_t written = write(shownFd, &up, 1);
      (void)written;  // a caller that stopped listening has already given up on the box
    });
  box.exec();
  return IDOK;
}
