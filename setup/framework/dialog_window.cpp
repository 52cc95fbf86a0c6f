// SPDX-License-Identifier: MIT
#include "dialog_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "app.h"
#include "dialog.h"
#include "dialog_builder.h"
#include "win_message.h"
#include "window.h"

namespace {

Qt::WindowFlags FlagsOf(DWORD style) {
  // A dialog that can be minimised is a window of its own for the window manager.
  Qt::WindowFlags flags = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) ? Qt::Window : Qt::Dialog;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

}  // namespace

DialogWindow::DialogWindow(CWnd &dialog, const DialogTemplate &dialogTemplate, QWidget *owner)
    : QDialog(owner, FlagsOf(dialogTemplate.style)),
      m_dialog(dialog),
      m_systemMenu(dialogTemplate.style) {
  setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
  QFont font = DialogFont(dialogTemplate.fontName, dialogTemplate.pointSize);
  setFont(font);
  DialogUnits units = DialogUnitsOf(font);
  // The template gives the client area; its position is relative to the owner's.
  QRect place =
      units.ToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy);
  setFixedSize(place.size());
  move(owner ? owner->mapToGlobal(place.topLeft()) : place.topLeft());
  BuildControls(*this, dialogTemplate, units,
                [this](QWidget *control, UINT code) { Notify(control, code); });
  for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    control->installEventFilter(this);

  // Alt+Space, which a window manager may take for its own menu, opens the dialog's system menu;
  // Shift+F10 and the Menu key, which none takes, open the focused control's own menu, the system
  // menu where it has none.
  new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this, [this] { OpenSystemMenu(); });
  for (const QKeySequence &keys :
       {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)})
    new QShortcut(keys, this, [this] { OpenContextMenu(); });
  new QShortcut(QKeySequence(Qt::Key_F1), this,
                [this] { m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0); });
  new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this,
                [this] { m_dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); });
}

void DialogWindow::Notify(QWidget *control, UINT code) {
  m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ControlId(control), code),
                       reinterpret_cast<LPARAM>(control));
}

void DialogWindow::DefaultPaint() {
  if (m_paintEvent) QDialog::paintEvent(m_paintEvent);
}

void DialogWindow::FocusFirstTabStop() {
  for (QWidget *widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void DialogWindow::showEvent(QShowEvent *event) {
  // Qt draws the focus cue only once the keyboard has moved the focus; a dialog shows it at once.
  setAttribute(Qt::WA_KeyboardFocusChange);
  QDialog::showEvent(event);
}

void DialogWindow::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      PressDefaultButton();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void DialogWindow::PressDefaultButton() {
  // Enter presses the push button that has the focus; else the default button, which is IDOK
  // when no button is marked as default.
  if (auto *focused = qobject_cast<QPushButton *>(focusWidget())) {
    focused->click();
    return;
  }
  int id = IDOK;
  for (QPushButton *button : findChildren<QPushButton *>()) {
    if (button->isDefault()) id = ControlId(button);
  }
  m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

void DialogWindow::closeEvent(QCloseEvent *event) {
  // The close box is the system menu's Close; the dialog ends it, not Qt.
  event->ignore();
  m_dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::paintEvent(QPaintEvent *event) {
  m_paintEvent = event;
  m_dialog.SendMessage(WM_PAINT);
  m_paintEvent = nullptr;
}

void DialogWindow::OpenSystemMenu() { m_dialog.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, ' '); }

void DialogWindow::OpenContextMenu() {
  // An edit box has its edit menu (cut, copy, paste), opened at its caret.
  if (auto *edit = qobject_cast<QLineEdit *>(focusWidget())) {
    const QPoint caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, caret, edit->mapToGlobal(caret));
    QCoreApplication::sendEvent(edit, &event);
    return;
  }
  OpenSystemMenu();
}

void DialogWindow::contextMenuEvent(QContextMenuEvent *event) {
  if (event->reason() == QContextMenuEvent::Keyboard) {
    OpenSystemMenu();
    return;
  }
  m_dialog.SendMessage(WM_SYSCOMMAND, SC_MOUSEMENU,
                       MAKELPARAM(event->globalPos().x(), event->globalPos().y()));
}

bool DialogWindow::eventFilter(QObject *watched, QEvent *event) {
  // Some platforms turn the Menu key into a context-menu event for the focused control, not a key:
  // an edit box opens its own menu, any other control the system menu.
  if (event->type() == QEvent::ContextMenu && !qobject_cast<QLineEdit *>(watched) &&
      static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
    OpenSystemMenu();
    return true;
  }
  auto *button = qobject_cast<QPushButton *>(watched);
  if (button && event->type() == QEvent::Shortcut &&
      !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
    // Windows presses a button by its access key at once; Qt would animate the press first.
    button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
