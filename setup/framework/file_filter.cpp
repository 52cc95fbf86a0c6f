// SPDX-License-Identifier: MIT
#include "file_filter.h"

#include <QRegularExpression>

// Splits a dialog's filter text into pairs and tests files against one pattern. The loop steps by
// two and stops at an empty description, so "a|b||" gives one pair.
QList<FileFilter> ParseFileFilter(const QString &filter) {
  QStringList parts = filter.split(QLatin1Char('|'));
  QList<FileFilter> filters;
  for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2)
    filters.append({parts[i], parts[i + 1]});
  return filters;
}

bool MatchesFilePattern(const QFileInfo &file, const QString &pattern) {
  if (file.isDir()) return true;
  if (pattern.compare(QLatin1String("*.exe"), Qt::CaseInsensitive) == 0)
    return file.isFile() && file.isExecutable();
  if (pattern == QLatin1String("*.*")) return true;
  // The converted expression is anchored, so the pattern must match the whole file name.
  QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
  return wildcard.match(file.fileName()).hasMatch();
}
