// SPDX-License-Identifier: MIT
// TDProcessArguments on Windows: the program that CreateProcessA starts, the application name's
// file or the program of a command line as the system's search finds it (the shortest blank-ended
// prefix of an unquoted one, ".exe" added), then the arguments after the program's own name.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "win_process.h"

namespace {

// A folder of the test's own, "%D" in the cases: "Rec Dir\rec.exe", a planted "Rec.exe" beside
// "Rec Dir", and "Folder.exe", a folder.
class ProcessArguments : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(sizeof temp, temp), 0u);
    folder_ = std::string(temp) + "tdargs" + std::to_string(GetCurrentProcessId());
    for (const char *sub : {"", "\\Rec Dir", "\\Folder.exe", "\\Plain"})
      ASSERT_TRUE(CreateDirectoryA((folder_ + sub).c_str(), nullptr)) << sub;
    for (const char *file : {"\\Rec Dir\\rec.exe", "\\Rec.exe", "\\Plain\\tool.exe"})
      Plant(folder_ + file);
  }
  void TearDown() override {
    for (const char *file : {"\\Rec Dir\\rec.exe", "\\Rec.exe", "\\Plain\\tool.exe"})
      DeleteFileA((folder_ + file).c_str());
    for (const char *sub : {"\\Rec Dir", "\\Folder.exe", "\\Plain", ""})
      RemoveDirectoryA((folder_ + sub).c_str());
  }
  static void Plant(const std::string &path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    CloseHandle(file);
  }
  std::string In(std::string text) const {
    for (size_t at; (at = text.find("%D")) != std::string::npos;) text.replace(at, 2, folder_);
    return text;
  }
  std::string folder_;
};

struct Case {
  const char *commandLine;
  std::vector<const char *> expected;  // empty: no program found
  const char *applicationName = nullptr;
};

TEST_F(ProcessArguments, FindsTheProgramAsTheSystemDoes) {
  const Case cases[] = {
      // Named, the file is taken as it is, never searched for; the started program still takes
      // the first token of its command line as its own name.
      {"%D\\Rec Dir\\rec.exe memo.doc",
       {"%D\\Rec Dir\\rec.exe", "Dir\\rec.exe", "memo.doc"},
       "%D\\Rec Dir\\rec.exe"},
      {"\"%D\\Rec Dir\\rec.exe\" memo.doc",
       {"%D\\Rec Dir\\rec.exe", "memo.doc"},
       "%D\\Rec Dir\\rec.exe"},
      {"other a \"b c\"", {"%D\\Plain\\tool.exe", "a", "b c"}, "%D\\Plain\\tool.exe"},
      {"%D\\Plain\\tool.exe", {}, "%D\\Plain\\missing.exe"},
      {"%D\\Plain\\tool x", {}, "%D\\Plain\\tool"},
      {"%D\\Folder.exe", {}, "%D\\Folder.exe"},
      // Without a name, the system's search of the command line.
      {"\"%D\\Rec Dir\\rec.exe\" a \"b c\"", {"%D\\Rec Dir\\rec.exe", "a", "b c"}},
      {"\"%D\\Rec Dir\\rec\" memo.doc", {"%D\\Rec Dir\\rec.exe", "memo.doc"}},
      // Unquoted, the first blank already ends a program's name: the planted one.
      {"%D\\Rec Dir\\rec.exe memo.doc", {"%D\\Rec.exe", "Dir\\rec.exe", "memo.doc"}},
      {"%D\\Plain\\tool \"a b\"", {"%D\\Plain\\tool.exe", "a b"}},
      {"  %D\\Plain\\tool.exe\tx", {"%D\\Plain\\tool.exe", "x"}},
      {"\"%D\\Rec Dir\\rec.exe", {"%D\\Rec Dir\\rec.exe"}},
      {"%D\\Plain\\missing.exe a", {}},
      {"\"%D\\Folder.exe\" a", {}},
      {"%D\\Folder", {}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> expected;
    for (const char *arg : c.expected) expected.push_back(In(arg));
    std::string name = c.applicationName ? In(c.applicationName) : std::string();
    EXPECT_EQ(
        TDProcessArguments(c.applicationName ? name.c_str() : nullptr, In(c.commandLine).c_str()),
        expected)
        << name << " | " << In(c.commandLine);
  }
}

TEST_F(ProcessArguments, SearchesTheSystemFolderForABareName) {
  char system[MAX_PATH];
  ASSERT_NE(GetSystemDirectoryA(system, sizeof system), 0u);
  std::vector<std::string> args = TDProcessArguments(nullptr, "cmd /c exit");
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, args[0].c_str(), -1,
                           (std::string(system) + "\\cmd.exe").c_str(), -1),
            CSTR_EQUAL)
      << args[0];
  EXPECT_EQ(args[1], "/c");
}

}  // namespace
