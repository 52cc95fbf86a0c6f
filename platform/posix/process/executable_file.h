// SPDX-License-Identifier: MIT
// Shared by the executable-kind query and the process start.
#pragma once

// Why path does not name a regular file (symbolic links followed) that the user may execute: the
// errno of the failed look-up (ENOENT, EACCES...), or ENOEXEC for any other file; 0 when it does.
int TDExecutableFileError(const char *path);

inline bool TDIsExecutableFile(const char *path) { return TDExecutableFileError(path) == 0; }
