// SPDX-License-Identifier: MIT
/* The floor of a launcher: starts argv[1] with the one argument argv[2] and ends without waiting.
 */
#include <spawn.h>
#include <stddef.h>

extern char **environ;

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  char *args[] = {argv[1], argv[2], NULL};
  pid_t pid;
  return posix_spawn(&pid, argv[1], NULL, NULL, args, environ) == 0 ? 0 : 1;
}
