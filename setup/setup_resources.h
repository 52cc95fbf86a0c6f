// SPDX-License-Identifier: MIT
// The resources of TDSETUP: string tables, dialog templates and their English texts; the icons are
// Qt resources.
#pragma once

#include "framework/app.h"

extern const TDResources kSetupStrings;
extern const DialogTemplate kSetupDialogTemplate;
extern const DialogTemplate kAboutDialogTemplate;
extern const DialogTexts kSetupDialogEnglish;
extern const DialogTexts kAboutDialogEnglish;

const AfxResources &SetupResources();
