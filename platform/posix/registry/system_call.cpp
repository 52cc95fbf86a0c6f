// SPDX-License-Identifier: MIT
#include "system_call.h"

#include <signal.h>

#include <atomic>

#include "win_registry.h"

namespace hivestore {

namespace {
std::atomic<DWORD> calls{0}, failAt{0};
std::atomic<int> failWith{0};
}  // namespace

bool InjectedFault() {
  if (failAt == 0) return false;
  if (++calls != failAt) return false;
  // A negative error is a signal that ends the process here, before the call: a writer killed
  // at that point.
  if (failWith < 0) raise(-failWith);
  errno = failWith;
  return true;
}

}  // namespace hivestore

DWORD WINAPI TDSetRegistryFault(DWORD call, int error) {
  DWORD made = hivestore::calls.exchange(0);
  hivestore::failWith = error;
  hivestore::failAt = call;
  return made;
}
