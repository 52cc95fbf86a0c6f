// SPDX-License-Identifier: MIT
// The resources the framework finds for the program: its string tables and dialog templates.
#pragma once

#include <span>

#include "dialog_template.h"
#include "win_message.h"

// What the program brings: its string tables, its dialog templates and their texts in further
// languages. Its icons are Qt resources, ":/icons/<id>/" holding one image per size.
struct AfxResources {
  const TDResources *strings;
  std::span<const DialogTemplate *const> dialogs;
  std::span<const DialogTexts *const> dialogTexts;
};

// The program's resources, from AfxWinInit on.
void AfxSetResources(const AfxResources &resources);
const AfxResources &AfxGetResources();

HINSTANCE AfxGetResourceHandle();
// The template in the user's interface language, else the program's own.
const DialogTemplate *AfxFindDialogTemplate(UINT nIDTemplate);
