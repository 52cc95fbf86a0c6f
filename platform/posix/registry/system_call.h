// SPDX-License-Identifier: MIT
// The system calls of hive writing go through Sys: EINTR is retried, and a test can make the Nth
// call fail with an errno of its choosing (TDSetRegistryFault).
#pragma once

#include <cerrno>

namespace hivestore {

// True, with errno set, when the test's fault falls on this call; counts the call.
bool InjectedFault();

// Runs call() (a system call that returns -1 on failure, with errno) until it does not fail
// with EINTR.
template <class Call>
auto Sys(Call call) -> decltype(call()) {
  for (;;) {
    auto result = InjectedFault() ? decltype(call())(-1) : call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace hivestore
