#include "tdmsgbox.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QMessageBox>

#include <memory>

#include "win_message.h"

namespace {

QMessageBox::Icon iconFor(unsigned type) {
  switch (type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Qt ends the process when it cannot reach its display, so the X display that it would use is
// tried first; a platform chosen by the user is left to Qt.
bool displayReachable() {
  QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("xcb")) return true;
  xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
  bool reachable = !xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  return reachable;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int TDShowMessageBox(void *owner, const char *text,
                                                                     const char *caption, unsigned type) {
  // A program without Qt gets an application for the one call.
  std::unique_ptr<QApplication> app;
  if (!QCoreApplication::instance()) {
    if (!displayReachable()) return 0;
    static int argc = 1;
    static char name[] = "tdmsgbox";
    static char *argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  } else if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
    return 0;  // a core-only application cannot show widgets
  }
  QMessageBox box(iconFor(type), QString::fromUtf8(caption), QString::fromUtf8(text), QMessageBox::Ok,
                  static_cast<QWidget *>(owner));
  box.exec();
  return IDOK;
}
