// SPDX-License-Identifier: MIT
#include "resources.h"

#include <map>
#include <vector>

namespace {

// Holds the program's resources in one global and looks up dialog templates there by id. Until
// AfxSetResources has run, the string tables are null and both lists are empty, so a lookup gives
// nullptr.
AfxResources theResources{};

struct TranslatedTemplate {
  std::vector<DialogControl> controls;
  DialogTemplate dialog;
};

// The template's layout with the texts of another language, made once for each.
const DialogTemplate *Translated(const DialogTemplate &own, const DialogTexts &texts) {
  // The key is the address of the texts, so these must outlive the map. Entries of a std::map
  // never move, which keeps the returned pointers valid.
  static std::map<const DialogTexts *, TranslatedTemplate> made;
  auto [entry, added] = made.try_emplace(&texts);
  TranslatedTemplate &translated = entry->second;
  if (added) {
    translated.controls.assign(own.controls.begin(), own.controls.end());
    // With 5 controls and 3 texts, the last 2 controls keep their own text.
    for (size_t i = 0; i < translated.controls.size() && i < texts.controls.size(); ++i) {
      translated.controls[i].text = texts.controls[i];
    }
    translated.dialog = own;
    translated.dialog.caption = texts.caption;
    translated.dialog.controls = translated.controls;
  }
  return &translated.dialog;
}

}  // namespace

void AfxSetResources(const AfxResources &resources) { theResources = resources; }

const AfxResources &AfxGetResources() { return theResources; }

HINSTANCE AfxGetResourceHandle() { return TDInstanceFromResources(theResources.strings); }

const DialogTemplate *AfxFindDialogTemplate(UINT nIDTemplate) {
  for (const DialogTemplate *dialogTemplate : theResources.dialogs) {
    if (dialogTemplate->id != nIDTemplate) continue;
    LANGID language = GetUserDefaultUILanguage();
    for (const DialogTexts *texts : theResources.dialogTexts) {
      // The whole LANGID must match, sublanguage included.
      if (texts->id == nIDTemplate && texts->language == language)
        return Translated(*dialogTemplate, *texts);
    }
    return dialogTemplate;
  }
  return nullptr;
}
