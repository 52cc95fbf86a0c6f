// SPDX-License-Identifier: MIT
// What screen readers learn of the dialogs beyond Qt's own accessibility.
#pragma once

// Qt names a drop-down list on Linux by its current row, leaving its label to a relation; the
// dialogs name it by its label, as every other control, and give the row as its value.
void AfxInstallAccessibility();
