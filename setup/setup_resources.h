// The resources of TDSETUP: string tables, dialog templates and their English texts; the icons are Qt resources.
#pragma once

#include "framework/app.h"

extern const TDResources setupStrings;
extern const DialogTemplate setupDialogTemplate;
extern const DialogTemplate aboutDialogTemplate;
extern const DialogTexts setupDialogEnglish;
extern const DialogTexts aboutDialogEnglish;

const AfxResources &SetupResources();
