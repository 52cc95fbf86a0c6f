// SPDX-License-Identifier: MIT
#include "setup_resources.h"

// Gathers the strings, templates and English dialog texts into one static object, so the returned
// reference stays valid between calls.
const AfxResources &SetupResources() {
  static const DialogTemplate *const dialogs[] = {&kSetupDialogTemplate, &kAboutDialogTemplate};
  static const DialogTexts *const dialogTexts[] = {&kSetupDialogEnglish, &kAboutDialogEnglish};
  static const AfxResources resources = {&kSetupStrings, dialogs, dialogTexts};
  return resources;
}
