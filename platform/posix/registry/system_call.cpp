#include "system_call.h"

#include <atomic>

#include "win_registry.h"

namespace tdreg {

namespace {
std::atomic<DWORD> calls{0}, failAt{0};
std::atomic<int> failWith{0};
}  // namespace

bool InjectedFault() {
  if (failAt == 0) return false;
  if (++calls != failAt) return false;
  errno = failWith;
  return true;
}

}  // namespace tdreg

DWORD WINAPI TDSetRegistryFault(DWORD call, int error) {
  DWORD made = tdreg::calls.exchange(0);
  tdreg::failWith = error;
  tdreg::failAt = call;
  return made;
}
