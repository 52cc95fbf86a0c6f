#include "setup_resources.h"

const AfxResources &SetupResources() {
  static const DialogTemplate *const dialogs[] = {&setupDialogTemplate, &aboutDialogTemplate};
  static const AfxResources resources = {&setupStrings, dialogs};
  return resources;
}
