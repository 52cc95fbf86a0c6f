// SPDX-License-Identifier: MIT
// The dialog font, and dialog units in pixels as Windows computes them from that font.
#pragma once

#include <QFont>
#include <QRect>

// The UI font of the user's language at the template's size: for Japanese the template's font
// when it is installed, else IPAPGothic (metric-compatible with the Japanese system font the
// templates name), else another Japanese font; for English the desktop's sans-serif.
QFont DialogFont(const char *fontName, int pointSize);

struct DialogUnits {
  int baseX;  // average character width: (width of "A".."Z" and "a".."z" + 26) / 52
  int baseY;  // the font's height

  // x and widths are quarters of baseX, y and heights eighths of baseY, rounded as MulDiv rounds.
  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const;
  QRect ToPixels(int x, int y, int cx, int cy) const;
};

DialogUnits DialogUnitsOf(const QFont &font);
