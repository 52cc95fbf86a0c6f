// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

// The drop-down list: named by its label; its current row is its text and its value (the row's
// index), so that a screen reader hears the row, and a change of row is a change of value, not
// of the name.
class AccessibleComboBox : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface {
 public:
  explicit AccessibleComboBox(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
    addControllingSignal(QStringLiteral("activated(int)"));
  }

  void *interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface *>(this);
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    QString name = widget()->accessibleName();
    if (t == QAccessible::Name && !name.isEmpty()) return name;
    // Without an accessible name, the current row serves as the name too.
    if (t == QAccessible::Name || t == QAccessible::Value) return Combo()->currentText();
    return QAccessibleWidget::text(t);
  }

  // The rows, in the list that drops down.
  int childCount() const override { return 1; }
  QAccessibleInterface *child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    // Must agree with child(): the list's view is index 0, and anything else is no child.
    return child && child->object() == Combo()->view() ? 0 : -1;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString &action) override {
    if (action == showMenuAction()) {
      Combo()->showPopup();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

  // The value: the current row's index; a screen reader that sets it chooses the row as a user
  // does.
  QVariant currentValue() const override { return Combo()->currentIndex(); }
  void setCurrentValue(const QVariant &value) override {
    int row = value.toInt();
    if (row < 0 || row >= Combo()->count()) return;
    Combo()->setCurrentIndex(row);
    emit Combo()->activated(row);
  }
  QVariant maximumValue() const override { return Combo()->count() - 1; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

  // The text: the current row, read-only, without a caret or a selection of its own.
  QString text(int startOffset, int endOffset) const override {
    return Combo()->currentText().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Combo()->currentText().size()); }
  void selection(int, int *startOffset, int *endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint &) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int *startOffset, int *endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

 private:
  QComboBox *Combo() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *DialogAccessible(const QString &className, QObject *object) {
  // Qt tries the class names up the inheritance chain, so classes derived from QComboBox get here
  // as well.
  if (className == QLatin1String("QComboBox") && object->isWidgetType())
    return new AccessibleComboBox(static_cast<QComboBox *>(object));
  // Null makes Qt go on to its other factories.
  return nullptr;
}

}  // namespace

void AfxInstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  QAccessible::installFactory(DialogAccessible);
  installed = true;
}

void AfxSelectShownRow(QComboBox *combo) {
  QModelIndex row = combo->model()->index(combo->currentIndex(), 0, combo->rootModelIndex());
  combo->view()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
}
