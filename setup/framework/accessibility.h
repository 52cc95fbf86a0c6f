// SPDX-License-Identifier: MIT
// What screen readers learn of the dialogs beyond Qt's own accessibility.
#pragma once

class QComboBox;

// Qt names a drop-down list on Linux by its current row, leaving its label to a relation; the
// dialogs name it by its label, as every other control, and give the row as its value and text.
void AfxInstallAccessibility();

// Selects the current row in the drop-down list's own list, closed or open, so that a screen
// reader finds it selected there; Qt does so only when the list opens.
void AfxSelectShownRow(QComboBox *combo);
