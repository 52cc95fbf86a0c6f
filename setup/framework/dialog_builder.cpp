// SPDX-License-Identifier: MIT
#include "dialog_builder.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "accessibility.h"
#include "app.h"

namespace {

const char kControlId[] = "controlId";
const char kSorted[] = "sortedComboBox";

// A Windows list box never lets the user clear its selection: no toggling with Ctrl, and a click
// below the last row changes nothing. Only the left button selects.
class ListBoxView : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void mousePressEvent(QMouseEvent *event) override {
    if (event->button() == Qt::LeftButton) QListWidget::mousePressEvent(event);
  }
  void mouseMoveEvent(QMouseEvent *event) override {
    if (event->buttons() & Qt::LeftButton) QListWidget::mouseMoveEvent(event);
  }

  // The current row lives only while the list has the focus, so that a screen reader hears one
  // focused object: it starts on the selected row and goes with the focus.
  void focusInEvent(QFocusEvent *event) override {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!currentIndex().isValid() && !selected.isEmpty()) {
      // Where the list shows stays: a click that brought the focus hits the row it was aimed at.
      const bool scrolls = hasAutoScroll();
      setAutoScroll(false);
      selectionModel()->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
      setAutoScroll(scrolls);
    }
    QListWidget::focusInEvent(event);
  }
  void focusOutEvent(QFocusEvent *event) override {
    QListWidget::focusOutEvent(event);
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  // Qt reports a new current row as the focus even when the list does not have it.
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override {
    if (hasFocus()) {
      QListWidget::currentChanged(current, previous);
    } else {
      QAbstractItemView::currentChanged(current, previous);
    }
  }

  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                       const QEvent *event) const override {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Toggle | QItemSelectionModel::Deselect))
      return QItemSelectionModel::ClearAndSelect;
    return flags;
  }
};

// The rows of a list box as Windows draws them: the current row framed, dotted, in the row's text
// colour whenever the list has the focus (Qt's frame is lost on the selection's colour); and the
// whole text in a tooltip for a row that the list cuts off.
class ListBoxRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (!(option.state & QStyle::State_HasFocus)) return;
    painter->save();
    painter->setPen(QPen(
        option.palette.color((option.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                     : QPalette::Text),
        1, Qt::DotLine));
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }

  bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                 const QModelIndex &index) override {
    if (event->type() != QEvent::ToolTip)
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    QStyle *style = view->style();
    QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &row, view);
    // The style's text margins, on both sides.
    int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    if (row.fontMetrics.horizontalAdvance(row.text) > room.width() - 2 * margin) {
      QToolTip::showText(event->globalPos(), row.text, view->viewport(), option.rect);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
};

QWidget *MakeStatic(QWidget &dialog, const DialogControl &control, const DialogUnits &units) {
  auto *label = new QLabel(&dialog);
  QRect place = units.ToPixels(control.x, control.y, control.cx, control.cy);
  if ((control.style & SS_TYPEMASK) == SS_ICON) {
    // An icon static takes the size of the icon, whatever the template says.
    const int size = 32;
    label->setPixmap(AfxGetApp()->LoadIcon(control.icon)->pixmap(size, size));
    label->setGeometry(QRect(place.topLeft(), QSize(size, size)));
    // The program's icon is named after the program.
    label->setAccessibleName(QString::fromUtf8(AfxGetApp()->m_pszAppName));
    return label;
  }
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignTop | ((control.style & SS_TYPEMASK) == SS_CENTER ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft));
  label->setText(QString::fromUtf8(control.text));
  label->setGeometry(place);
  return label;
}

QWidget *MakeButton(QWidget &dialog, const DialogControl &control, const DialogUnits &units,
                    const ControlNotify &notify) {
  auto *button = new QPushButton(QString::fromUtf8(control.text), &dialog);
  // Enter is the dialog's to handle (see DialogWindow), so no button is pressed by Qt's default
  // rule.
  button->setAutoDefault(false);
  button->setDefault((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
  button->setGeometry(units.ToPixels(control.x, control.y, control.cx, control.cy));
  QObject::connect(button, &QPushButton::clicked, button,
                   [button, notify] { notify(button, BN_CLICKED); });
  return button;
}

QWidget *MakeEdit(QWidget &dialog, const DialogControl &control, const DialogUnits &units,
                  const ControlNotify &notify) {
  auto *edit = new QLineEdit(&dialog);
  edit->setFrame((control.style & WS_BORDER) != 0);
  edit->setGeometry(units.ToPixels(control.x, control.y, control.cx, control.cy));
  // textEdited comes from the user only; text set by the program is reported by
  // CWnd::SetWindowText.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, notify] { notify(edit, EN_CHANGE); });
  return edit;
}

QWidget *MakeListBox(QWidget &dialog, const DialogControl &control, const DialogUnits &units,
                     const ControlNotify &notify) {
  auto *list = new ListBoxView(&dialog);
  list->setItemDelegate(new ListBoxRows(list));
  // Rows of one height, as a list box that its owner does not draw has, so that a long list lays
  // out at once.
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFrameShape((control.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (control.style & WS_VSCROLL) {
    list->setVerticalScrollBarPolicy((control.style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                           : Qt::ScrollBarAsNeeded);
  } else {
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  list->setGeometry(units.ToPixels(control.x, control.y, control.cx, control.cy));
  if (control.style & LBS_NOTIFY) {
    QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                     [list, notify] { notify(list, LBN_SELCHANGE); });
  }
  return list;
}

QWidget *MakeComboBox(QWidget &dialog, const DialogControl &control, const DialogUnits &units,
                      const ControlNotify &notify) {
  auto *combo = new QComboBox(&dialog);
  combo->setProperty(kSorted, (control.style & CBS_SORT) != 0);
  // The template's height is the height with the list dropped down.
  QRect dropped = units.ToPixels(control.x, control.y, control.cx, control.cy);
  int height = combo->sizeHint().height();
  combo->setGeometry(dropped.x(), dropped.y(), dropped.width(), height);
  combo->setMaxVisibleItems(std::max(1, (dropped.height() - height) / units.baseY));
  // activated comes from the user only, also for choosing the row that was already selected.
  QObject::connect(combo, &QComboBox::activated, combo,
                   [combo, notify] { notify(combo, CBN_SELCHANGE); });
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                   [combo] { AfxSelectShownRow(combo); });
  return combo;
}

QWidget *MakeControl(QWidget &dialog, const DialogControl &control, const DialogUnits &units,
                     const ControlNotify &notify) {
  switch (control.controlClass) {
    case ControlClass::kStatic:
      return MakeStatic(dialog, control, units);
    case ControlClass::kButton:
      return MakeButton(dialog, control, units, notify);
    case ControlClass::kEdit:
      return MakeEdit(dialog, control, units, notify);
    case ControlClass::kListBox:
      return MakeListBox(dialog, control, units, notify);
    case ControlClass::kComboBox:
      return MakeComboBox(dialog, control, units, notify);
  }
  return nullptr;
}

}  // namespace

void BuildControls(QWidget &dialog, const DialogTemplate &dialogTemplate, const DialogUnits &units,
                   const ControlNotify &notify) {
  std::vector<std::pair<QWidget *, const DialogControl *>> made;
  QWidget *previousTabStop = nullptr;
  for (const DialogControl &control : dialogTemplate.controls) {
    QWidget *widget = MakeControl(dialog, control, units, notify);
    widget->setProperty(kControlId, control.id);
    widget->setEnabled((control.style & WS_DISABLED) == 0);
    if (control.controlClass == ControlClass::kStatic) {
      widget->setFocusPolicy(Qt::NoFocus);
    } else if (control.style & WS_TABSTOP) {
      widget->setFocusPolicy(Qt::StrongFocus);
      if (previousTabStop) QWidget::setTabOrder(previousTabStop, widget);
      previousTabStop = widget;
    } else {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
    made.emplace_back(widget, &control);
  }
  // A static text's access key moves the focus to the next control in tab order, which a screen
  // reader names by that label.
  for (size_t i = 0; i < made.size(); ++i) {
    auto *label = qobject_cast<QLabel *>(made[i].first);
    if (!label || !label->text().contains(QLatin1Char('&'))) continue;
    for (size_t next = i + 1; next < made.size(); ++next) {
      if (made[next].second->style & WS_TABSTOP) {
        label->setBuddy(made[next].first);
        made[next].first->setAccessibleName(AfxWithoutAccessKeys(label->text()));
        break;
      }
    }
  }
}

QString AfxWithoutAccessKeys(const QString &text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // "&&" is one "&" shown.
    if (text[i] == QLatin1Char('&') && ++i == text.size()) break;
    plain += text[i];
  }
  return plain;
}

QWidget *FindControl(const QWidget &dialog, int id) {
  for (QWidget *child : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
    QVariant value = child->property(kControlId);
    if (value.isValid() && value.toInt() == id) return child;
  }
  return nullptr;
}

int ControlId(const QWidget *control) { return control->property(kControlId).toInt(); }

bool IsSortedComboBox(const QWidget *comboBox) { return comboBox->property(kSorted).toBool(); }
