// SPDX-License-Identifier: MIT
#include "system_menu.h"

#include <iterator>

#include "dialog_template.h"
#include "qt_text.h"

namespace {

// The system's own texts of the standard commands, by command id.
const TDStringResource kJapanese[] = {
    {SC_RESTORE, "元のサイズに戻す(&R)"}, {SC_MOVE, "移動(&M)"},
    {SC_SIZE, "サイズ変更(&S)"},          {SC_MINIMIZE, "最小化(&N)"},
    {SC_MAXIMIZE, "最大化(&X)"},          {SC_CLOSE, "閉じる(&C)\tAlt+F4"},
};
const TDStringResource kEnglish[] = {
    {SC_RESTORE, "&Restore"},   {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"},
    {SC_MINIMIZE, "Mi&nimize"}, {SC_MAXIMIZE, "Ma&ximize"}, {SC_CLOSE, "&Close\tAlt+F4"},
};
const TDStringTable kTables[] = {
    {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), kJapanese, std::size(kJapanese)},
    {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), kEnglish, std::size(kEnglish)},
};

}  // namespace

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this file.
const TDResources kSystemTexts = {kTables, std::size(kTables)};

namespace {

QAction *AddCommand(QMenu &menu, const QString &text, UINT command) {
  QAction *action = menu.addAction(text);
  // The command id travels in the action's data, where Find and Track read it back.
  action->setData(command);
  return action;
}

// A standard command with its text in the user's interface language.
void AddStandardCommand(QMenu &menu, UINT command) {
  char text[64];
  LoadStringA(TDInstanceFromResources(&kSystemTexts), command, text, sizeof text);
  AddCommand(menu, AfxToQString(text), command);
}

}  // namespace

CMenu::CMenu(DWORD windowStyle) {
  // Either style bit is enough for the long menu, so a window with only a minimize box gets
  // Maximize and Size too, and its dialog has to grey them itself.
  if (windowStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
    for (UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
      AddStandardCommand(m_menu, command);
    m_menu.addSeparator();
  } else {
    AddStandardCommand(m_menu, SC_MOVE);
  }
  AddStandardCommand(m_menu, SC_CLOSE);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  // Tested first, so a separator needs neither id nor text and the default arguments serve.
  if (nFlags & MF_SEPARATOR) {
    m_menu.addSeparator();
  } else {
    QAction *action = AddCommand(m_menu, AfxToQString(lpszNewItem), static_cast<UINT>(nIDNewItem));
    // MF_ENABLED is 0 and cannot be tested as a bit; the absence of MF_GRAYED is what enables the
    // item.
    action->setEnabled((nFlags & MF_GRAYED) == 0);
  }
  return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  QAction *action = Find(nIDEnableItem);
  if (!action) return static_cast<UINT>(-1);
  // Read before setEnabled below overwrites it, since the caller is given the old state.
  UINT previous = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
  action->setEnabled((nEnable & MF_GRAYED) == 0);
  return previous;
}

// Sets Restore and Minimize anew at each opening, overriding what EnableMenuItem gave them. A menu
// of Move and Close has neither, hence the null checks.
UINT CMenu::Track(QPoint position, bool minimized) {
  // As on Windows, Restore is offered only to a minimised window and Minimize only to another.
  if (QAction *restore = Find(SC_RESTORE)) restore->setEnabled(minimized);
  if (QAction *minimize = Find(SC_MINIMIZE)) minimize->setEnabled(!minimized);
  QAction *chosen = m_menu.exec(position);
  // A menu dismissed without a choice gives a null action, reported as 0.
  return chosen ? chosen->data().toUInt() : 0;
}

QAction *CMenu::Find(UINT command) const {
  for (QAction *action : m_menu.actions()) {
    // A separator has no data and would read as command 0, so it is skipped before the comparison.
    if (!action->isSeparator() && action->data().toUInt() == command) return action;
  }
  return nullptr;
}
