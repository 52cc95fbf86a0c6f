#include "app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "qt_text.h"

namespace {

CWinApp *theApplication = nullptr;
AfxResources theResources{};

}  // namespace

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName) { theApplication = this; }

CWinApp::~CWinApp() {
  if (theApplication == this) theApplication = nullptr;
}

HICON CWinApp::LoadIcon(UINT nIDResource) {
  auto [entry, added] = m_icons.try_emplace(nIDResource);
  if (added) {
    QDir images(QStringLiteral(":/icons/%1").arg(nIDResource));
    for (const QString &name : images.entryList(QDir::Files)) entry->second.addFile(images.filePath(name));
  }
  return &entry->second;
}

CWinApp *AfxGetApp() { return theApplication; }

void AfxWinInit(const AfxResources &resources) {
  theResources = resources;
  if (theApplication && !theApplication->m_pszAppName) {
    theApplication->m_strAppName = AfxFromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    theApplication->m_pszAppName = theApplication->m_strAppName;
  }
}

void AfxWinTerm() {
  if (theApplication) theApplication->m_icons.clear();
}

HINSTANCE AfxGetResourceHandle() { return TDInstanceFromResources(theResources.strings); }

const DialogTemplate *AfxFindDialogTemplate(UINT nIDTemplate) {
  for (const DialogTemplate *dialogTemplate : theResources.dialogs) {
    if (dialogTemplate->id == nIDTemplate) return dialogTemplate;
  }
  return nullptr;
}
