// SPDX-License-Identifier: MIT
#include "dialog_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

class DialogStyle : public QProxyStyle {
 public:
  // The dropped list of a Windows combo box opens below the box, at most as tall as the template
  // says, where some Qt styles would open it over the box as tall as all its rows.
  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

  // Buttons and drop-down lists get the frame over the style's own focus cue.
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton) DrawFocusFrame(option, painter, widget);
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                          QPainter *painter, const QWidget *widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox) DrawFocusFrame(option, painter, widget);
  }

  // The keyboard's focus is framed in the control's text colour, which reads against the
  // control in light and dark palettes alike; a style's own frame, a faint tint of the
  // highlight, may not (below 3:1).
  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
    if (element != PE_FrameFocusRect) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    if (!(option->state & State_KeyboardFocusChange)) return;
    DrawRing(option, painter);
  }

 private:
  void DrawFocusFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const {
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange))
      proxy()->drawPrimitive(PE_FrameFocusRect, option, painter, widget);
  }

  static void DrawRing(const QStyleOption *option, QPainter *painter) {
    painter->save();
    painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(2, 2, -3, -3));
    painter->restore();
  }
};

}  // namespace

void AfxUseDialogStyle() {
  if (dynamic_cast<DialogStyle *>(QApplication::style())) return;
  QApplication::setStyle(new DialogStyle);
}
