// SPDX-License-Identifier: MIT
// The open-file dialog: the desktop's chooser where there is one, else Qt's own file dialog, with
// the filters as Windows gives them meaning.
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

#include "app.h"
#include "file_dialog.h"
#include "file_filter.h"
#include "qt_text.h"
#include "window.h"

namespace {

class FilterProxy : public QSortFilterProxyModel {
 public:
  void SetPattern(const QString &pattern) {
    m_pattern = pattern;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex &parent) const override {
    auto *files = static_cast<QFileSystemModel *>(sourceModel());
    return MatchesFilePattern(files->fileInfo(files->index(row, 0, parent)), m_pattern);
  }

 private:
  QString m_pattern = QStringLiteral("*.*");
};

class OpenFileDialog : public QFileDialog {
 public:
  OpenFileDialog(QWidget *parent, const QString &defaultExtension)
      : QFileDialog(parent), m_defaultExtension(defaultExtension) {}

  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() != 1) {
      QFileDialog::accept();
      return;
    }
    const QFileInfo file(files[0]);
    // A name with wildcards is a filter, as on Windows: the list shows what it matches.
    if (file.fileName().contains(QLatin1Char('*')) || file.fileName().contains(QLatin1Char('?'))) {
      static_cast<FilterProxy *>(proxyModel())->SetPattern(file.fileName());
      return;
    }
    // The default extension is added only to a name without one that does not exist as typed.
    const QString withExtension = files[0] + '.' + m_defaultExtension;
    if (!m_defaultExtension.isEmpty() && !file.exists() && file.suffix().isEmpty() &&
        QFileInfo::exists(withExtension)) {
      // Qt's own accept would look for the name as typed, and say it is not found.
      m_chosenFile = withExtension;
      QDialog::accept();
      return;
    }
    QFileDialog::accept();
  }

  // The file that the dialog was accepted with, or "".
  QString ChosenFile() const {
    return m_chosenFile.isEmpty() ? selectedFiles().value(0) : m_chosenFile;
  }

 private:
  QString m_defaultExtension;
  QString m_chosenFile;
};

// A filter's description without the Windows pattern it names: what the chooser shows.
QString Label(const FileFilter &filter) {
  QString label = filter.description;
  qsizetype open = label.lastIndexOf(QLatin1String(" ("));
  if (open > 0 && label.endsWith(QLatin1Char(')'))) label.truncate(open);
  return label;
}

// The name filter that a chooser is given: the label, and a pattern that means on Linux what the
// template's means. No pattern names executables, so "*.exe" gives every file; Qt's own dialog
// lists only executables for it (the proxy), and Set refuses a file that is not one.
QString NameFilter(const FileFilter &filter) {
  const bool everyFile = filter.pattern.compare(QLatin1String("*.exe"), Qt::CaseInsensitive) == 0 ||
                         filter.pattern == QLatin1String("*.*");
  return Label(filter) + QLatin1String(" (") + (everyFile ? QStringLiteral("*") : filter.pattern) +
         ')';
}

}  // namespace

INT_PTR AfxRunQtFileDialog(CFileDialog &dialog) {
  const QList<FileFilter> filters = ParseFileFilter(AfxToQString(dialog.m_strFilter));
  CWnd *owner = AfxDialogOwner(dialog.m_pParentWnd, nullptr);
  OpenFileDialog window(owner ? owner->m_pWidget : nullptr, AfxToQString(dialog.m_strDefExt));
  // The desktop's chooser (a portal, or the desktop's own dialog) where its platform theme gives
  // one, else Qt's own; the filters' patterns stay out of their labels.
  window.setOption(QFileDialog::HideNameFilterDetails);
  window.setWindowTitle(AfxToQString(dialog.m_ofn.lpstrTitle));
  window.setAcceptMode(dialog.m_bOpenFileDialog ? QFileDialog::AcceptOpen
                                                : QFileDialog::AcceptSave);
  window.setFileMode((dialog.m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile);

  // Qt would take the "(*.exe)" of a description for a name filter of its own; the proxy filters
  // instead, so the model's name filters are cleared whenever Qt sets them. The dialog owns the
  // proxy.
  auto *proxy = new FilterProxy;
  window.setProxyModel(proxy);
  auto *files = static_cast<QFileSystemModel *>(proxy->sourceModel());
  // Qt names the chosen filter by its label alone when it hides the patterns.
  auto useFilter = [&filters, proxy, files](const QString &chosen) {
    files->setNameFilters({});
    for (const FileFilter &filter : filters) {
      if (NameFilter(filter) == chosen || Label(filter) == chosen)
        proxy->SetPattern(filter.pattern);
    }
  };
  QStringList nameFilters;
  for (const FileFilter &filter : filters) nameFilters.append(NameFilter(filter));
  if (!nameFilters.isEmpty()) {
    window.setNameFilters(nameFilters);
    useFilter(nameFilters.first());
  }
  QObject::connect(&window, &QFileDialog::filterSelected, &window, useFilter);

  // Qt would start in the working folder.
  const QFileInfo folder(AfxToQString(dialog.m_ofn.lpstrInitialDir));
  window.setDirectory(folder.isAbsolute() && folder.isDir() ? folder.absoluteFilePath()
                                                            : QDir::homePath());

  // The name field starts with the initial name, a pattern such as "*.exe" too.
  window.selectFile(AfxToQString(dialog.m_strFileName));

  int result = window.exec();
  // As Windows does when the dialog ends, its owner becomes the active window again.
  if (window.parentWidget()) window.parentWidget()->activateWindow();
  const QString chosen = window.ChosenFile();
  if (result != QDialog::Accepted || chosen.isEmpty()) return IDCANCEL;
  dialog.m_strPathName = AfxFromQString(chosen);
  return IDOK;
}
