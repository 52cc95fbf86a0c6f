// SPDX-License-Identifier: MIT
// Every string table of a program holds the same ids in each language, so that no text falls back
// to another language or goes missing in one.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "framework/system_menu.h"
#include "setup_resources.h"
#include "win_message.h"

namespace {

std::set<UINT> IdsOf(const TDStringTable &table) {
  std::set<UINT> ids;
  for (size_t i = 0; i < table.count; ++i) ids.insert(table.strings[i].id);
  return ids;
}

// The ids that one table holds and the other lacks, as "1, 2".
std::string Lacking(const std::set<UINT> &held, const std::set<UINT> &other) {
  std::ostringstream out;
  for (UINT id : held) {
    if (!other.count(id)) out << (out.tellp() ? ", " : "") << id;
  }
  return out.str();
}

TEST(StringTables, EachLanguageHoldsTheSameIds) {
  const struct {
    const char *program;
    const TDResources &resources;
  } programs[] = {
      {"TDDISP", TDProgramResources},
      {"TDSETUP", kSetupStrings},
      {"TDSETUP's system menu", kSystemTexts},
  };
  for (const auto &p : programs) {
    ASSERT_GE(p.resources.count, 2u) << p.program << " has one language only";
    const TDStringTable &first = p.resources.tables[0];
    for (size_t t = 1; t < p.resources.count; ++t) {
      const TDStringTable &table = p.resources.tables[t];
      EXPECT_EQ(Lacking(IdsOf(first), IdsOf(table)), "")
          << p.program << ": the ids that language 0x" << std::hex << table.language << " lacks";
      EXPECT_EQ(Lacking(IdsOf(table), IdsOf(first)), "")
          << p.program << ": the ids that only language 0x" << std::hex << table.language
          << " holds";
    }
  }
}

}  // namespace
