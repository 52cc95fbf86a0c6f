#include "system_menu.h"

#include "dialog_template.h"
#include "qt_text.h"

namespace {

QAction *AddCommand(QMenu &menu, const QString &text, UINT command) {
  QAction *action = menu.addAction(text);
  action->setData(command);
  return action;
}

}  // namespace

CMenu::CMenu(DWORD windowStyle) {
  if (windowStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
    AddCommand(m_menu, "元のサイズに戻す(&R)", SC_RESTORE);
    AddCommand(m_menu, "移動(&M)", SC_MOVE);
    AddCommand(m_menu, "サイズ変更(&S)", SC_SIZE);
    AddCommand(m_menu, "最小化(&N)", SC_MINIMIZE);
    AddCommand(m_menu, "最大化(&X)", SC_MAXIMIZE);
    m_menu.addSeparator();
  } else {
    AddCommand(m_menu, "移動(&M)", SC_MOVE);
  }
  AddCommand(m_menu, "閉じる(&C)\tAlt+F4", SC_CLOSE);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  if (nFlags & MF_SEPARATOR) {
    m_menu.addSeparator();
  } else {
    QAction *action = AddCommand(m_menu, AfxToQString(lpszNewItem), static_cast<UINT>(nIDNewItem));
    action->setEnabled((nFlags & MF_GRAYED) == 0);
  }
  return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  QAction *action = Find(nIDEnableItem);
  if (!action) return static_cast<UINT>(-1);
  UINT previous = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
  action->setEnabled((nEnable & MF_GRAYED) == 0);
  return previous;
}

UINT CMenu::Track(QPoint position, bool minimized) {
  // As on Windows, Restore is offered only to a minimised window and Minimize only to another.
  if (QAction *restore = Find(SC_RESTORE)) restore->setEnabled(minimized);
  if (QAction *minimize = Find(SC_MINIMIZE)) minimize->setEnabled(!minimized);
  QAction *chosen = m_menu.exec(position);
  return chosen ? chosen->data().toUInt() : 0;
}

QAction *CMenu::Find(UINT command) const {
  for (QAction *action : m_menu.actions()) {
    if (!action->isSeparator() && action->data().toUInt() == command) return action;
  }
  return nullptr;
}
