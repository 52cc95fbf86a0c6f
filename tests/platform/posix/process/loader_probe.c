// SPDX-License-Identifier: MIT
/* A library for the loader tests: it tells which copy was loaded. */
#include <string.h>

int TDProbePlace(void) { return PROBE_PLACE; }

/* Makes the probe depend on the C library, whose exports must not pass for the probe's own. */
int TDProbeLength(const char *text) { return (int)strlen(text); }
