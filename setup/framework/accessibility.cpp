// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

// Gives combo boxes their own accessible interface: named by their label, with the current row as
// value and the drop-down list as single child. AfxInstallAccessibility registers DialogAccessible
// as a factory, through which Qt obtains the interface for a widget.
class AccessibleComboBox : public QAccessibleWidget {
 public:
  explicit AccessibleComboBox(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
    addControllingSignal(QStringLiteral("activated(int)"));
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
