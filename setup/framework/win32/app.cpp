// SPDX-License-Identifier: MIT
#include "app.h"

#include <commctrl.h>

#include <map>
#include <vector>

namespace {

CWinApp *theApplication = nullptr;
AfxResources theResources{};

struct TranslatedTemplate {
  std::vector<DialogControl> controls;
  DialogTemplate dialog;
};

// The template's layout with the texts of another language, made once for each.
const DialogTemplate *Translated(const DialogTemplate &own, const DialogTexts &texts) {
  static std::map<const DialogTexts *, TranslatedTemplate> made;
  auto [entry, added] = made.try_emplace(&texts);
  TranslatedTemplate &translated = entry->second;
  if (added) {
    translated.controls.assign(own.controls.begin(), own.controls.end());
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

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName) { theApplication = this; }

CWinApp::~CWinApp() {
  if (theApplication == this) theApplication = nullptr;
}

BOOL CWinApp::Enable3dControls() {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
  return InitCommonControlsEx(&controls);
}

HICON CWinApp::LoadIcon(UINT nIDResource) {
  return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

CWinApp *AfxGetApp() { return theApplication; }

void AfxWinInit(const AfxResources &resources) {
  theResources = resources;
  if (theApplication && !theApplication->m_pszAppName) {
    char szPath[MAX_PATH];
    DWORD dwLength = GetModuleFileNameA(nullptr, szPath, sizeof szPath);
    szPath[dwLength < sizeof szPath ? dwLength : 0] = '\0';
    char szName[_MAX_FNAME];
    _splitpath(szPath, nullptr, nullptr, szName, nullptr);
    theApplication->m_strAppName = szName;
    theApplication->m_pszAppName = theApplication->m_strAppName;
  }
}

void AfxWinTerm() {}

HINSTANCE AfxGetResourceHandle() { return GetModuleHandleA(nullptr); }

const DialogTemplate *AfxFindDialogTemplate(UINT nIDTemplate) {
  for (const DialogTemplate *dialogTemplate : theResources.dialogs) {
    if (dialogTemplate->id != nIDTemplate) continue;
    LANGID language = GetUserDefaultUILanguage();
    for (const DialogTexts *texts : theResources.dialogTexts) {
      if (texts->id == nIDTemplate && texts->language == language)
        return Translated(*dialogTemplate, *texts);
    }
    return dialogTemplate;
  }
  return nullptr;
}
