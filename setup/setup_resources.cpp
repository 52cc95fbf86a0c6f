#include "setup_resources.h"

const AfxResources &SetupResources() {
  static const DialogTemplate *const dialogs[] = {&setupDialogTemplate, &aboutDialogTemplate};
  static const DialogTexts *const dialogTexts[] = {&setupDialogEnglish, &aboutDialogEnglish};
  static const AfxResources resources = {&setupStrings, dialogs, dialogTexts};
  return resources;
}
