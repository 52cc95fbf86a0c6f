// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace {

struct BuildCase {
  std::vector<std::string> args;  // from argv[1] on
  const char *line;
};

const BuildCase kBuildCases[] = {
    {{}, ""},
    {{"/home/me/memo.doc"}, "/home/me/memo.doc"},
    {{"/home/me/My Documents/memo.doc"}, "\"/home/me/My Documents/memo.doc\""},
    {{"a\tb"}, "\"a\tb\""},
    {{""}, "\"\""},
    {{"a", "b c", "", "d"}, "a \"b c\" \"\" d"},
    {{"say \"hi\"", "x\\"}, "\"say \"hi\"\" x\\"},  // nothing is escaped
    {{"/tmp/メモ 帳.doc"}, "\"/tmp/メモ 帳.doc\""},
    {{"-rf.doc", "-a b"}, "-rf.doc \"-a b\""},  // a name is the dispatcher's to guard
};

TEST(TDBuildCommandLine, QuotesWhatAShellAssociationWouldQuote) {
  for (const BuildCase &c : kBuildCases) {
    std::vector<std::string> store{"tddisp"};
    store.insert(store.end(), c.args.begin(), c.args.end());
    std::vector<char *> argv;
    for (std::string &s : store) argv.push_back(s.data());
    argv.push_back(nullptr);
    EXPECT_EQ(TDBuildCommandLine(static_cast<int>(store.size()), argv.data()), c.line);
  }
}

}  // namespace
