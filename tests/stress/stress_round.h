// SPDX-License-Identifier: MIT
// What round n of the stress writer stores: long enough to span several pages of a hive, and
// different from the text of every other round, so that a torn write matches neither.
#pragma once

#include <string>

#include "store_layout.h"

inline constexpr char kStressKey[] = TANDREL_EXTENSION_KEY_PREFIX "Stress";
inline constexpr char kStressValue[] = "Round";

inline std::string StressRoundText(long n) {
  std::string text = "round " + std::to_string(n) + ":";
  while (text.size() < 20000) text += std::to_string(n) + ",";
  return text;
}
