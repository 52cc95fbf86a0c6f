// SPDX-License-Identifier: MIT
// The application over Qt: its icons, help, and what Qt is given at the start.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QProcess>
#include <QTranslator>
#include <QUrl>
#include <map>
#include <memory>

#include "accessibility.h"
#include "app.h"
#include "dialog_style.h"
#include "dialog_units.h"
#include "qt_text.h"

namespace {

// The loaded icons, by resource id.
std::map<UINT, QIcon> theIcons;
std::unique_ptr<QTranslator> theQtTexts;

void ReleaseQtTexts() {
  if (theQtTexts) QCoreApplication::removeTranslator(theQtTexts.get());
  theQtTexts.reset();
}

// Qt's own texts are English; under Japanese, Qt's Japanese translations, when they are installed.
void LoadQtTexts() {
  ReleaseQtTexts();
  if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_JAPANESE) return;
  auto translator = std::make_unique<QTranslator>();
  if (translator->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator.get())) {
    theQtTexts = std::move(translator);
  }
}

// Every window of the program, the menu, the file dialog and the message boxes included, in the
// font of its dialogs: that of its first template.
void UseDialogFont() {
  const AfxResources &resources = AfxGetResources();
  if (resources.dialogs.empty()) return;
  const DialogTemplate &first = *resources.dialogs.front();
  QApplication::setFont(DialogFont(first.fontName, first.pointSize));
}

// The desktop's viewer for the link's scheme, where it names one: xdg-open, asked without one,
// would hand a man: link to a web browser.
void OpenWithDesktopViewer(LPCSTR lpszLink) {
  const QUrl link(QString::fromUtf8(lpszLink));
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                           QStringLiteral("x-scheme-handler/") + link.scheme()});
  if (!query.waitForFinished(2000) || query.exitCode() != 0 ||
      query.readAllStandardOutput().trimmed().isEmpty())
    return;
  QDesktopServices::openUrl(link);
}

AfxHelpOpener theHelpOpener = nullptr;

}  // namespace

void AfxSetHelpOpener(AfxHelpOpener opener) { theHelpOpener = opener; }

void CWinApp::OnHelp() {
  if (m_pszHelpFilePath) (theHelpOpener ? theHelpOpener : OpenWithDesktopViewer)(m_pszHelpFilePath);
}

BOOL CWinApp::Enable3dControls() { return TRUE; }

HICON CWinApp::LoadIcon(UINT nIDResource) {
  auto [entry, added] = theIcons.try_emplace(nIDResource);
  if (added) {
    QDir images(QStringLiteral(":/icons/%1").arg(nIDResource));
    for (const QString &name : images.entryList(QDir::Files))
      entry->second.addFile(images.filePath(name));
  }
  return &entry->second;
}

CString AfxProgramName() {
  return AfxFromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

void AfxStartToolkit() {
  LoadQtTexts();
  AfxUseDialogStyle();
  UseDialogFont();
  AfxInstallAccessibility();
}

void AfxWinTerm() {
  theIcons.clear();
  ReleaseQtTexts();
}
