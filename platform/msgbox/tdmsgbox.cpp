#include "tdmsgbox.h"

#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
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

}  // namespace

extern "C" __attribute__((visibility("default"))) int TDShowMessageBox(void *owner,
                                                                       const char *text,
                                                                       const char *caption,
                                                                       unsigned type, int shownFd) {
  // A program without Qt gets an application for the one call; Qt ends the process when it cannot
  // load its platform, which is why such a program calls this in a child process of its own.
  std::unique_ptr<QApplication> app;
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "tdmsgbox";
    static char *argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    // The UI font of the user's language, as TDSETUP's windows have it.
    QApplication::setFont(
        QFont(QString::fromStdString(TDUIFontFamily(GetUserDefaultUILanguage(), nullptr)), 9));
  } else if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
    return 0;  // a core-only application cannot show widgets
  }
  QMessageBox box(IconFor(type), QString::fromUtf8(caption), QString::fromUtf8(text),
                  QMessageBox::Ok, static_cast<QWidget *>(owner));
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
