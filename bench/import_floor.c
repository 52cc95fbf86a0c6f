// SPDX-License-Identifier: MIT
/* The least an import can cost: the rows that `tdreg import` makes of the bench's text, inserted
   into an existing empty hive by prepared statements in one SQLite transaction, with nothing
   parsed. Usage: import_floor HIVE KEYS VALUES_PER_KEY
   The keys are HKCU\Software\Bench\Key000 and on; key k holds "Value0000"... with the text
   "Data of value v in key k", as scripts/bench writes them. */
#include <ctype.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static sqlite3 *db;

static void check(int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
    fprintf(stderr, "import_floor: %s\n", sqlite3_errmsg(db));
    exit(1);
  }
}

/* Names compare by their upper-case copy, stored beside them. */
static const char *fold(const char *name, char *out) {
  size_t i = 0;
  for (; name[i]; i++) out[i] = (char)toupper((unsigned char)name[i]);
  out[i] = '\0';
  return out;
}

static sqlite3_int64 addKey(sqlite3_stmt *insert, sqlite3_int64 parent, const char *name) {
  char folded[64];
  check(sqlite3_bind_int64(insert, 1, parent));
  check(sqlite3_bind_text(insert, 2, name, -1, SQLITE_STATIC));
  check(sqlite3_bind_text(insert, 3, fold(name, folded), -1, SQLITE_TRANSIENT));
  check(sqlite3_step(insert));
  check(sqlite3_reset(insert));
  return sqlite3_last_insert_rowid(db);
}

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: import_floor HIVE KEYS VALUES_PER_KEY\n");
    return 2;
  }
  int keys = atoi(argv[2]), perKey = atoi(argv[3]);
  check(sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, NULL));
  sqlite3_stmt *key, *value;
  check(sqlite3_prepare_v2(
      db, "INSERT INTO keys(parent, name, fold, class) VALUES(?1, ?2, ?3, 'REG_SZ')", -1, &key,
      NULL));
  check(sqlite3_prepare_v2(
      db, "INSERT INTO key_values(key, name, fold, type, data) VALUES(?1, ?2, ?3, 1, ?4)", -1,
      &value, NULL));
  check(sqlite3_exec(db, "BEGIN", NULL, NULL, NULL));
  sqlite3_int64 bench = addKey(key, addKey(key, 1, "Software"), "Bench");
  for (int k = 0; k < keys; k++) {
    char name[32], valueName[32], folded[32], data[64];
    snprintf(name, sizeof name, "Key%03d", k);
    sqlite3_int64 id = addKey(key, bench, name);
    for (int v = 0; v < perKey; v++) {
      snprintf(valueName, sizeof valueName, "Value%04d", v);
      /* A string value is stored with its terminating NUL. */
      int size = snprintf(data, sizeof data, "Data of value %d in key %d", v, k) + 1;
      check(sqlite3_bind_int64(value, 1, id));
      check(sqlite3_bind_text(value, 2, valueName, -1, SQLITE_STATIC));
      check(sqlite3_bind_text(value, 3, fold(valueName, folded), -1, SQLITE_STATIC));
      check(sqlite3_bind_blob(value, 4, data, size, SQLITE_STATIC));
      check(sqlite3_step(value));
      check(sqlite3_reset(value));
    }
  }
  check(sqlite3_exec(db, "COMMIT", NULL, NULL, NULL));
  sqlite3_finalize(key);
  sqlite3_finalize(value);
  sqlite3_close(db);
  return 0;
}
