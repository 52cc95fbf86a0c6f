// SPDX-License-Identifier: MIT
#include "controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "dialog_builder.h"
#include "qt_text.h"

namespace {

// Implements the control classes on top of Qt widgets, which are reached through m_pWidget. The
// casts are unchecked, so a control must be bound to a widget of its own kind before use. Changes
// to lists and combo boxes are made with the widget's signals blocked, so that they don't pass for
// the user's.
QListWidget *List(QWidget *widget) { return static_cast<QListWidget *>(widget); }
QComboBox *Combo(QWidget *widget) { return static_cast<QComboBox *>(widget); }

}  // namespace

BOOL CEdit::SetCueBanner(LPCSTR lpszText) {
  static_cast<QLineEdit *>(m_pWidget)->setPlaceholderText(AfxToQString(lpszText));
  return TRUE;
}

int CListBox::AddString(LPCSTR lpszItem) {
  QSignalBlocker blocker(m_pWidget);
  List(m_pWidget)->addItem(AfxToQString(lpszItem));
  return List(m_pWidget)->count() - 1;
}

void CListBox::ResetContent() {
  QSignalBlocker blocker(m_pWidget);
  List(m_pWidget)->clear();
}

int CListBox::GetCurSel() const {
  // Asks for the selection and not for Qt's current row, which can remain set after
  // clearSelection.
  const QList<QListWidgetItem *> selected = List(m_pWidget)->selectedItems();
  return selected.isEmpty() ? LB_ERR : List(m_pWidget)->row(selected.first());
}

int CListBox::SetCurSel(int nSelect) {
  QListWidget *list = List(m_pWidget);
  QSignalBlocker blocker(list);
  // Any index out of range, -1 included, removes the selection and returns LB_ERR.
  if (nSelect < 0 || nSelect >= list->count()) {
    list->clearSelection();
    return LB_ERR;
  }
  list->setCurrentRow(nSelect);
  return nSelect;
}

int CComboBox::AddString(LPCSTR lpszString) {
  QComboBox *combo = Combo(m_pWidget);
  QString text = AfxToQString(lpszString);
  int index = combo->count();
  if (IsSortedComboBox(combo)) {
    index = 0;
    // Goes past equal texts, so duplicates keep the order in which they were added: "pear" added
    // to "apple", "Pear" lands at index 2.
    while (index < combo->count() &&
           QString::compare(combo->itemText(index), text, Qt::CaseInsensitive) <= 0)
      ++index;
  }
  QSignalBlocker blocker(combo);
  // Must be read before the insertion, which may itself select a row.
  bool hadSelection = combo->currentIndex() != -1;
  combo->insertItem(index, text);
  // QComboBox selects the first row added to an empty box; a Windows list selects nothing.
  if (!hadSelection) combo->setCurrentIndex(-1);
  return index;
}

int CComboBox::GetCurSel() const { return Combo(m_pWidget)->currentIndex(); }

int CComboBox::SetCurSel(int nSelect) {
  QComboBox *combo = Combo(m_pWidget);
  QSignalBlocker blocker(combo);
  // With 3 rows, an index of 3 or more clears the selection, and the return value is then -1.
  combo->setCurrentIndex(nSelect < combo->count() ? nSelect : -1);
  return combo->currentIndex();
}

void CComboBox::GetLBText(int nIndex, CString &rString) const {
  rString = AfxFromQString(Combo(m_pWidget)->itemText(nIndex));
}
