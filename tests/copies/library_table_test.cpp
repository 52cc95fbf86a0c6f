// SPDX-License-Identifier: MIT
// What the build makes from the table of the built-in libraries (extlib/libraries.txt), checked
// against the table as read here: TDSETUP's default rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resource.h"
#include "setup_resources.h"
#include "temp_dir.h"

namespace {

struct TableRow {
  std::string name, extension, type;
};

// The rows of the table, in order: every line that is neither empty nor a comment.
std::vector<TableRow> ReadTable() {
  std::ifstream in(TANDREL_LIBRARY_TABLE);
  EXPECT_TRUE(in) << TANDREL_LIBRARY_TABLE;
  std::vector<TableRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    TableRow row;
    words >> row.name >> row.extension >> row.type;
    rows.push_back(row);
  }
  return rows;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), ::toupper);
  return text;
}

const char *Find(const TDStringTable &table, UINT id) {
  for (size_t i = 0; i < table.count; ++i) {
    if (table.strings[i].id == id) return table.strings[i].text;
  }
  return "(missing)";
}

TEST(LibraryTable, TdsetupWritesItsRowsInItsOrderInEveryLanguage) {
  const std::vector<TableRow> rows = ReadTable();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(DEFAULT_ROW_COUNT, static_cast<int>(rows.size()));
  for (size_t t = 0; t < kSetupStrings.count; ++t) {
    const TDStringTable &table = kSetupStrings.tables[t];
    for (size_t i = 0; i < rows.size(); ++i) {
      const UINT offset = static_cast<UINT>(2 * i);
      EXPECT_STREQ(Find(table, IDS_DEFAULT_EXTENSION + offset), rows[i].extension.c_str())
          << "row " << i << ", language 0x" << std::hex << table.language;
      EXPECT_STREQ(Find(table, IDS_DEFAULT_LIBRARY + offset), Upper(rows[i].name).c_str())
          << "row " << i << ", language 0x" << std::hex << table.language;
    }
  }
}

// Strings 256 to 261 are the store's three default rows, whatever the table adds after them.
TEST(LibraryTable, StringsFrom256AreTheStoresThreeDefaultRows) {
  const char *const expected[] = {"DOC", "TDDLLDOC", "PIC", "TDDLLPIC", "JPG", "TDDLLJPG"};
  for (UINT i = 0; i < std::size(expected); ++i) {
    EXPECT_STREQ(Find(kSetupStrings.tables[0], 256 + i), expected[i]) << "string " << 256 + i;
  }
}

}  // namespace
