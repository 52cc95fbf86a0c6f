// SPDX-License-Identifier: MIT
// The lookup of a choice: the user's own value wherever it exists, even empty or unreadable, else
// everyone's default; where the text came from, and what the user's value hides.
#include "choice_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "store_fixture.h"

namespace {

enum class Own { kText, kEmpty, kTooLong, kNoValue, kNoKey, kNewer };
enum class Machine { kText, kNone, kNewer };

struct LookupCase {
  const char *name;
  Own own;
  Machine machine;
  HKEY from;         // NULL: no text
  std::string text;  // in the buffer
  LONG result;       // Result()
  std::string hidden;
};

void PrintTo(const LookupCase &c, std::ostream *os) { *os << c.name; }

const DWORD kBuffer = 32;

const LookupCase kLookups[] = {
    {"OwnHidesMachine", Own::kText, Machine::kText, HKEY_CURRENT_USER, "/own", ERROR_SUCCESS,
     "/everyone"},
    {"OwnAlone", Own::kText, Machine::kNone, HKEY_CURRENT_USER, "/own", ERROR_SUCCESS, ""},
    {"OwnEmptyHidesMachine", Own::kEmpty, Machine::kText, HKEY_CURRENT_USER, "", ERROR_SUCCESS,
     "/everyone"},
    {"OwnTooLongHidesMachine", Own::kTooLong, Machine::kText, nullptr, "", ERROR_MORE_DATA,
     "/everyone"},
    {"OwnNewerHidesMachine", Own::kNewer, Machine::kText, nullptr, "", ERROR_UNKNOWN_REVISION,
     "/everyone"},
    {"NoValueTakesMachine", Own::kNoValue, Machine::kText, HKEY_LOCAL_MACHINE, "/everyone",
     ERROR_SUCCESS, ""},
    {"NoKeyTakesMachine", Own::kNoKey, Machine::kText, HKEY_LOCAL_MACHINE, "/everyone",
     ERROR_SUCCESS, ""},
    {"NoValueNorMachine", Own::kNoValue, Machine::kNone, nullptr, "", ERROR_FILE_NOT_FOUND, ""},
    {"NoKeyMachineNewer", Own::kNoKey, Machine::kNewer, nullptr, "", ERROR_UNKNOWN_REVISION, ""},
};

class ChoiceLookupTest : public StoreFixture, public testing::WithParamInterface<LookupCase> {
 protected:
  void Arrange(const LookupCase &c) {
    // Every case but the missing key has the key, with another type's value.
    if (c.own != Own::kNoKey) SetApp("DOC", "App2", "/other");
    if (c.own == Own::kText || c.own == Own::kNewer) SetApp("DOC", "App1", "/own");
    if (c.own == Own::kEmpty) SetApp("DOC", "App1", "");
    if (c.own == Own::kTooLong) SetApp("DOC", "App1", std::string(kBuffer, 'x'));
    if (c.machine != Machine::kNone) SetMachineApp("DOC", "App1", "/everyone");
    if (c.own == Own::kNewer) MakeHiveNewer(HKEY_CURRENT_USER);
    if (c.machine == Machine::kNewer) MakeHiveNewer(HKEY_LOCAL_MACHINE);
  }
};

TEST_P(ChoiceLookupTest, TakesTheUsersOwnValueElseEveryonesDefault) {
  const LookupCase &c = GetParam();
  Arrange(c);
  if (IsSkipped()) return;
  char buffer[kBuffer];
  std::string hidden = "stale";
  ChoiceLookup lookup = LookUpChoice("DOC", "App1", buffer, kBuffer, &hidden);
  EXPECT_EQ(c.from, lookup.hFrom);
  EXPECT_EQ(c.text, std::string(buffer));
  EXPECT_EQ(c.result, lookup.Result());
  EXPECT_EQ(c.hidden, hidden);

  // Without the question of what it hides, the user's own value is all that is read.
  ChoiceLookup lean = LookUpChoice("DOC", "App1", buffer, kBuffer);
  EXPECT_EQ(c.from, lean.hFrom);
  EXPECT_EQ(c.text, std::string(buffer));
  EXPECT_EQ(c.result, lean.Result());
  EXPECT_EQ(bool(lean.own.Missing()), bool(lean.bMachineRead));
}

INSTANTIATE_TEST_SUITE_P(Table, ChoiceLookupTest, testing::ValuesIn(kLookups),
                         [](const testing::TestParamInfo<LookupCase> &info) {
                           return info.param.name;
                         });

}  // namespace
