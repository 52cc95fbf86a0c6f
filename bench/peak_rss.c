// SPDX-License-Identifier: MIT
/* Runs a command, waits for it and prints its peak resident set size in kilobytes. A program that
   the command starts without waiting for it is not counted: only waited-for children are. Linked
   statically, so that its own pages (which the child carries until its exec) weigh next to nothing.
 */
#include <spawn.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: peak_rss PROGRAM [ARG]...\n");
    return 2;
  }
  pid_t pid;
  if (posix_spawnp(&pid, argv[1], NULL, NULL, argv + 1, environ) != 0) {
    perror(argv[1]);
    return 1;
  }
  int status;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) {
    perror("wait4");
    return 1;
  }
  printf("%ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
