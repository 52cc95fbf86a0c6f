/*
 * Checks the file type as well as access, because X_OK alone also passes for searchable
 * directories.
 */
#include "executable_file.h"

#include <sys/stat.h>
#include <unistd.h>

bool TDIsExecutableFile(const char *path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode) && access(path, X_OK) == 0;
}
