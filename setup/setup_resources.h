// The resources of TDSETUP: string table, dialog templates; the icons are Qt resources.
#pragma once

#include "framework/app.h"

extern const TDResources setupStrings;
extern const DialogTemplate setupDialogTemplate;
extern const DialogTemplate aboutDialogTemplate;

const AfxResources &SetupResources();
