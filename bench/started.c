// SPDX-License-Identifier: MIT
/* The program that every launcher starts: it ends at once. When TANDREL_BENCH_STARTED names a file
   it first creates it, so that the bench can check that a launcher really started it. */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

int main(void) {
  const char *mark = getenv("TANDREL_BENCH_STARTED");
  if (mark) close(open(mark, O_WRONLY | O_CREAT, 0644));
  return 0;
}
