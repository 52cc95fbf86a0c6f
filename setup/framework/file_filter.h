// SPDX-License-Identifier: MIT
// The filters of the open-file dialog, and what their patterns mean on Linux.
#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>

struct FileFilter {
  QString description;
  QString pattern;
};

// "desc|pattern|desc|pattern||" as pairs; an incomplete last pair is dropped.
QList<FileFilter> ParseFileFilter(const QString &filter);

// Linux programs have no extension, so "*.exe" means an executable file; "*.*" means any file, as
// on Windows; other patterns are wildcards matched without regard to case. Directories always
// match.
bool MatchesFilePattern(const QFileInfo &file, const QString &pattern);
