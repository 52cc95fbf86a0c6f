// SPDX-License-Identifier: MIT
#include "minimized_icon.h"

// Centres an icon on each axis: width 101 and icon 32 give 35.
CPoint MinimizedIconOrigin(const CRect &client, int cxIcon, int cyIcon) {
  return CPoint((client.Width() - cxIcon + 1) / 2, (client.Height() - cyIcon + 1) / 2);
}
