// Shared by the executable-kind query and the process start.
#pragma once

// True when path names a regular file (symbolic links followed) that the user may execute.
bool TDIsExecutableFile(const char *path);
