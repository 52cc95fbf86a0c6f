// SPDX-License-Identifier: MIT
// The style of every window of the program: the platform's own, with what Windows dialogs do
// differently.
#pragma once

// Puts the style in place for the application; after the QApplication is made.
void AfxUseDialogStyle();
