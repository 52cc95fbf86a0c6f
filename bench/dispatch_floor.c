// SPDX-License-Identifier: MIT
/* The least that a dispatcher must do for a .doc: take the locale, read the library's name from
   the machine hive, load the library and ask it for the file's type, read the program for that
   type from the user's hive, start it with the file and end without waiting. Each hive is read
   with one query, as SQLite's cheapest reader does (read-only, immutable). Built twice, with the
   system's SQLite as tddisp is and with SQLite linked in, for the cost of the shared library.
   Usage: dispatch_floor LIBRARY_DIR FILE */
#include <ctype.h>
#include <dlfcn.h>
#include <locale.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tddll.h"

extern char **environ;

/* Copies the data of the first value named fold (as the store folds names) in the hive into out;
   returns 0 when there is none. */
static int ReadValue(const char *hive, const char *fold, char *out, size_t size) {
  char uri[4200];
  snprintf(uri, sizeof uri, "file:%s?immutable=1", hive);
  sqlite3 *db;
  sqlite3_stmt *stmt = NULL;
  int found =
      sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, NULL) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT data FROM key_values WHERE fold = ?1 LIMIT 1", -1, &stmt,
                         NULL) == SQLITE_OK &&
      sqlite3_bind_text(stmt, 1, fold, -1, SQLITE_STATIC) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW;
  if (found) snprintf(out, size, "%s", (const char *)sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return found;
}

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  setlocale(LC_ALL, "");
  const char *machineDir = getenv("TANDREL_MACHINE_DIR"), *configHome = getenv("XDG_CONFIG_HOME");
  if (!machineDir || !configHome) return 2;
  char hive[4096], library[256], path[4400], program[4096], value[16];

  snprintf(hive, sizeof hive, "%s/machine.hive", machineDir);
  if (!ReadValue(hive, "DOC", library, sizeof library)) return 1;
  for (char *c = library; *c; ++c) *c = (char)tolower((unsigned char)*c);
  snprintf(path, sizeof path, "%s/%s.so", argv[1], library);
  void *module = dlopen(path, RTLD_NOW);
  if (!module) return 1;
  TDDLLGETAPPTYPE getAppType = (TDDLLGETAPPTYPE)dlsym(module, "TDDllGetAppType");
  int type = getAppType ? getAppType(argv[2]) : 0;
  if (type == 0) return 1;

  snprintf(hive, sizeof hive, "%s/tandrel/user.hive", configHome);
  snprintf(value, sizeof value, "APP%d", type);
  if (!ReadValue(hive, value, program, sizeof program)) return 1;
  char *args[] = {program, argv[2], NULL};
  pid_t pid;
  return posix_spawn(&pid, program, NULL, NULL, args, environ) == 0 ? 0 : 1;
}
