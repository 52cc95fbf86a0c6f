// SPDX-License-Identifier: MIT
// The layer's own batch calls, for imports that must apply whole or not at all.
#include "hive_transaction.h"
#include "win_registry.h"

using namespace hivestore;

LONG WINAPI TDRegBeginBatch(void) {
  return Guarded([]() -> LONG {
    BeginBatch();
    return ERROR_SUCCESS;
  });
}

LONG WINAPI TDRegEndBatch(BOOL commit) {
  return Guarded([&]() -> LONG {
    EndBatch(commit);
    return ERROR_SUCCESS;
  });
}
