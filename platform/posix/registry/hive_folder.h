// SPDX-License-Identifier: MIT
// The folder of a hive, opened for the writer's calls that work relative to it.
#pragma once

#include <string>

#include "scoped_fd.h"

namespace hivestore {

// Opens the folder; with create, first makes each missing folder of the path with the mode,
// whatever the umask. A folder that root makes belongs to the owner of the folder it is made in,
// so a user's home stays theirs. Throws ERROR_PATH_NOT_FOUND for a missing folder otherwise.
ScopedFd OpenFolder(const std::string &dir, mode_t mode, bool create);

// fsync of a folder (a name in it changed) or of a file; a failure is an error.
void SyncFd(int fd, const std::string &subject);

}  // namespace hivestore
