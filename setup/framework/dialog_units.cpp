// SPDX-License-Identifier: MIT
#include "dialog_units.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "win_font.h"
#include "win_message.h"

namespace {

// number * numerator / denominator, rounded half away from zero.
int MulDiv(int number, int numerator, int denominator) {
  long long product = static_cast<long long>(number) * numerator;
  long long half = denominator / 2;
  // Division truncates toward zero, so half the denominator is added with the product's sign: 42 /
  // 4 gives 44 / 4 = 11, and -42 / 4 gives -11.
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

}  // namespace

QFont DialogFont(const char *fontName, int pointSize) {
  QFont font = QGuiApplication::font();
  QString family = QString::fromStdString(TDUIFontFamily(GetUserDefaultUILanguage(), fontName));
  // With no family found, the application font keeps its own family and only its size changes.
  if (!family.isEmpty()) font.setFamilies({family});
  font.setPointSize(pointSize);
  return font;
}

DialogUnits DialogUnitsOf(const QFont &font) {
  QFontMetrics metrics(font);
  int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // 26 is half of the 52 letters, so a width of 340 gives 366 / 52 = 7.
  return {(letters + 26) / 52, metrics.height()};
}

int DialogUnits::ToPixelsX(int units) const { return MulDiv(units, baseX, 4); }

int DialogUnits::ToPixelsY(int units) const { return MulDiv(units, baseY, 8); }

// The size is rounded apart from the position: with baseX 6, x 1 and cx 1 both become 2, though 2
// units together make 3.
QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
  return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}
