/* The least a reader of a SQLite hive can cost: open the machine hive read-only, read one value of
   the library key, exit. Linked with SQLite as tddisp is, for the peak-RSS floor of the bench. */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>

int main(void) {
  const char *dir = getenv("TANDREL_MACHINE_DIR");
  char path[4096];
  snprintf(path, sizeof path, "%s/machine.hive", dir ? dir : ".");
  sqlite3 *db;
  if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) return 1;
  sqlite3_stmt *stmt;
  int found =
      sqlite3_prepare_v2(db, "SELECT data FROM key_values LIMIT 1", -1, &stmt, NULL) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return found ? 0 : 1;
}
