// SPDX-License-Identifier: MIT
// Whose choices the user hive holds, for a program that would act on them as root.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "hive_owner.h"
#include "hive_place.h"

BOOL WINAPI TDIsUserHiveTrusted(LPSTR owner, DWORD size) {
  if (size > 0) owner[0] = '\0';
  if (geteuid() != 0) return TRUE;
  std::optional<hivestore::HivePlace> place = hivestore::HivePlaceOf(HKEY_CURRENT_USER);
  struct stat st;
  // No hive, or none that can be looked at: nothing of anyone's is read from it.
  if (!place || place->file.empty() || lstat(place->file.c_str(), &st) != 0) return TRUE;
  if (st.st_uid == 0) return TRUE;
  if (size > 0) {
    strncpy(owner, hivestore::OwnerName(st.st_uid).c_str(), size - 1);
    owner[size - 1] = '\0';
  }
  return FALSE;
}
