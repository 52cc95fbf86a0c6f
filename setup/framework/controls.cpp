// SPDX-License-Identifier: MIT
#include "controls.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "accessibility.h"
#include "dialog_builder.h"
#include "qt_text.h"

namespace {

// The casts are unchecked, so the widget must already be bound and of the matching kind.
QListWidget *List(QWidget *widget) { return static_cast<QListWidget *>(widget); }
QComboBox *Combo(QWidget *widget) { return static_cast<QComboBox *>(widget); }

// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor &color) {
  // Undoes the sRGB curve, since the weights below apply to linear light.
  auto channel = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
         0.0722 * channel(color.blueF());
}

// Runs from 1 for equal colours to 21 for black on white, in either argument order.
double Contrast(const QColor &a, const QColor &b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The palest mix of the text colour into the background that still reads at 4.5:1, in a light
// palette and a dark one alike.
QColor ReadableGrey(const QPalette &palette) {
  const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
  QColor grey = text;
  // Steps from pure text colour towards the background and keeps the last mix that passes. Black
  // on white: 55% text gives about 4.8:1 and is kept, 50% gives about 4.0:1 and ends the loop.
  // Text that fails at 100% is returned unchanged.
  for (int share = 100; share >= 0; share -= 5) {
    QColor mix = QColor::fromRgbF(base.redF() + (text.redF() - base.redF()) * share / 100,
                                  base.greenF() + (text.greenF() - base.greenF()) * share / 100,
                                  base.blueF() + (text.blueF() - base.blueF()) * share / 100);
    if (Contrast(mix, base) < 4.5) break;
    grey = mix;
  }
  return grey;
}

}  // namespace

BOOL CEdit::SetCueBanner(LPCSTR lpszText) {
  auto *edit = static_cast<QLineEdit *>(m_pWidget);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::PlaceholderText, ReadableGrey(palette));
  edit->setPalette(palette);
  edit->setPlaceholderText(AfxToQString(lpszText));
  return TRUE;
}

int CListBox::AddString(LPCSTR lpszItem) {
  QSignalBlocker blocker(m_pWidget);
  List(m_pWidget)->addItem(AfxToQString(lpszItem));
  return List(m_pWidget)->count() - 1;
}

void CListBox::ResetContent() {
  // Clearing a selected row would otherwise emit itemSelectionChanged, which MakeListBox passes on
  // as LBN_SELCHANGE.
  QSignalBlocker blocker(m_pWidget);
  List(m_pWidget)->clear();
}

int CListBox::GetCurSel() const {
  // Reads the selection, not the current row, which a list without the focus does not have.
  const QList<QListWidgetItem *> selected = List(m_pWidget)->selectedItems();
  return selected.isEmpty() ? LB_ERR : List(m_pWidget)->row(selected.first());
}

int CListBox::SetCurSel(int nSelect) {
  QListWidget *list = List(m_pWidget);
  QSignalBlocker blocker(list);
  // A row out of range, -1 included, clears the selection, so LB_ERR is also the result of a
  // deliberate clear.
  if (nSelect < 0 || nSelect >= list->count()) {
    list->clearSelection();
    return LB_ERR;
  }
  // A list without the focus has no current row: a screen reader would take it for the focus.
  if (list->hasFocus()) {
    list->setCurrentRow(nSelect);
  } else {
    list->setCurrentIndex(QModelIndex());
    // Selects without making the row current; ListBoxView::focusInEvent does that once the focus
    // arrives. Selecting alone does not scroll, hence the call after it.
    list->selectionModel()->select(list->model()->index(nSelect, 0),
                                   QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(nSelect));
  }
  return nSelect;
}

int CComboBox::AddString(LPCSTR lpszString) {
  QComboBox *combo = Combo(m_pWidget);
  QString text = AfxToQString(lpszString);
  int index = combo->count();
  if (IsSortedComboBox(combo)) {
    // Goes past every row that sorts before or equal, so equal texts stay in order of adding:
    // "Banana" into "Apple", "cherry" gets index 1. A later insertion can shift a returned index.
    index = 0;
    while (index < combo->count() &&
           QString::compare(combo->itemText(index), text, Qt::CaseInsensitive) <= 0)
      ++index;
  }
  QSignalBlocker blocker(combo);
  // Must be read before insertItem, which may itself select the row.
  bool hadSelection = combo->currentIndex() != -1;
  combo->insertItem(index, text);
  // QComboBox selects the first row added to an empty box; a Windows list selects nothing.
  if (!hadSelection) combo->setCurrentIndex(-1);
  // The blocker also holds back currentIndexChanged, which normally triggers this call, so it is
  // made by hand.
  AfxSelectShownRow(combo);
  return index;
}

int CComboBox::GetCurSel() const { return Combo(m_pWidget)->currentIndex(); }

int CComboBox::SetCurSel(int nSelect) {
  QComboBox *combo = Combo(m_pWidget);
  QSignalBlocker blocker(combo);
  // An index past the end selects nothing, and the result is then -1.
  combo->setCurrentIndex(nSelect < combo->count() ? nSelect : -1);
  AfxSelectShownRow(combo);
  return combo->currentIndex();
}

void CComboBox::GetLBText(int nIndex, CString &rString) const {
  rString = AfxFromQString(Combo(m_pWidget)->itemText(nIndex));
}
