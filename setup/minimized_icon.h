// SPDX-License-Identifier: MIT
// Where the minimised dialog draws its icon.
#pragma once

#include "framework/ui_types.h"

// Centred in the client area, in signed arithmetic truncating toward zero, so an area narrower
// than the icon gives a negative offset.
CPoint MinimizedIconOrigin(const CRect &client, int cxIcon, int cyIcon);
