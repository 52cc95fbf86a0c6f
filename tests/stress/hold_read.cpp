// SPDX-License-Identifier: MIT
// Holds a read of a hive as a hostile reader would: a SQLite read transaction and a shared flock
// on the file, until its standard input ends. Prints "held" once both are taken.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

#include "scoped_fd.h"
#include "test_owners.h"

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  ScopedDatabase db;
  if (sqlite3_open_v2(argv[1], db.Out(), SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
  if (sqlite3_exec(db.Get(), "BEGIN; SELECT count(*) FROM key_values;", nullptr, nullptr,
                   nullptr) != SQLITE_OK)
    return 1;
  ScopedFd fd(open(argv[1], O_RDONLY));
  if (!fd || flock(fd.Get(), LOCK_SH) != 0) return 1;
  std::puts("held");
  std::fflush(stdout);
  char byte;
  while (read(0, &byte, 1) > 0) {
  }
  return 0;
}
