// SPDX-License-Identifier: MIT
// The Qt window of a running dialog: turns the user's keys, mouse and window actions into the
// messages of its CDialog, as the Windows dialog manager does.
#pragma once

#include <QDialog>

#include "dialog_template.h"
#include "notification_target.h"
#include "system_menu.h"
#include "ui_types.h"

class CWnd;

// The dialog is reached through its messages alone, as the dialog manager reaches a dialog.
class DialogWindow : public QDialog, public AfxNotificationTarget {
 public:
  DialogWindow(CWnd &dialog, const DialogTemplate &dialogTemplate, QWidget *owner);

  CMenu &SystemMenu() { return m_systemMenu; }
  // WM_COMMAND from a control to the dialog.
  void Notify(QWidget *control, UINT code) override;
  // Qt's own painting of the paint in progress.
  void DefaultPaint();
  // The focus on the first control with a tab stop.
  void FocusFirstTabStop();

 protected:
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // The dialog's system menu, as Alt+Space opens it.
  void OpenSystemMenu();
  // Shift+F10 and the Menu key: the focused edit box's menu, else the system menu.
  void OpenContextMenu();
  void PressDefaultButton();

  CWnd &m_dialog;
  CMenu m_systemMenu;
  QPaintEvent *m_paintEvent = nullptr;
};
