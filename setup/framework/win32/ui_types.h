// SPDX-License-Identifier: MIT
// The user-interface types that the dialogs use beyond the system's own.
#pragma once

#include "win_types.h"

struct CRect : RECT {
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  operator LPRECT() { return this; }
};

struct CPoint : POINT {
  CPoint(LONG px, LONG py) : POINT{px, py} {}
};
