// SPDX-License-Identifier: MIT
/* The program that the dispatchers start in the benchmark: it ends at once. */
int main(void) { return 0; }
