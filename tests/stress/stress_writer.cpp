// SPDX-License-Identifier: MIT
// Writes the extension key Stress, value Round, again and again, round after round from the
// one given, and prints each round once its write has returned success. It runs until killed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "stress_round.h"
#include "win_registry.h"

int main(int argc, char **argv) {
  long round = argc > 1 ? atol(argv[1]) : 1;
  char keyClass[] = "REG_SZ";
  for (;; ++round) {
    DWORD disposition;
    LONG result;
    {
      ScopedKey key;
      if (RegCreateKeyExA(HKEY_CURRENT_USER, kStressKey, 0, keyClass, REG_OPTION_NON_VOLATILE,
                          KEY_WRITE, nullptr, key.Out(), &disposition) != ERROR_SUCCESS)
        return 1;
      std::string text = StressRoundText(round);
      result = RegSetValueExA(key.Get(), kStressValue, 0, REG_SZ,
                              reinterpret_cast<const BYTE *>(text.c_str()),
                              static_cast<DWORD>(text.size() + 1));
    }
    if (result != ERROR_SUCCESS) return 1;
    printf("%ld\n", round);
    fflush(stdout);
  }
}
