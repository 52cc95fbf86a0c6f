// SPDX-License-Identifier: MIT
// The focus ring can be seen: at least 3:1 against what it covers, in a light and a dark palette.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "setup_fixture.h"

namespace setuptest {
namespace {

double Luminance(QRgb pixel) {
  auto channel = [](int value) {
    double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) +
         0.0722 * channel(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette Dark() {
  QPalette dark(QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  return dark;
}

// The strongest change that the focus makes to any pixel of the control: the ring against what
// lies under it when the control has no focus.
double RingContrast(SetupView &view, QWidget *control) {
  view.Close()->setFocus(Qt::TabFocusReason);
  if (control == view.Close()) view.Browse()->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const QImage without = control->grab().toImage();
  control->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const QImage with = control->grab().toImage();
  double strongest = 1;
  for (int y = 0; y < with.height() && y < without.height(); ++y)
    for (int x = 0; x < with.width() && x < without.width(); ++x)
      strongest = std::max(strongest, Contrast(with.pixel(x, y), without.pixel(x, y)));
  return strongest;
}

class FocusRingTest : public SetupTest, public ::testing::WithParamInterface<bool> {
 protected:
  FocusRingTest() { WriteLibraryKey({{"AAA", FakeLibrary("fake_two")}}); }
};

TEST_P(FocusRingTest, ReachesThreeToOneOnEveryKindOfControl) {
  RunSetup([](SetupView &view) {
    if (GetParam()) view.Window()->setPalette(Dark());
    for (QWidget *control : std::initializer_list<QWidget *>{
             view.Extensions(), view.Types(), view.Path(), view.Browse(), view.Close()})
      EXPECT_GE(RingContrast(view, control), 3.0) << control->metaObject()->className();
    view.Key(Qt::Key_Escape);
  });
}

INSTANTIATE_TEST_SUITE_P(Palettes, FocusRingTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace setuptest
