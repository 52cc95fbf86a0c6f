// The built tddisp, run as the desktop runs it, and the messages it ends with.
#pragma once

#include <string>
#include <vector>

#include "store_fixture.h"

// Tests cut this prefix off by its length, so its closing colon and blank belong to it.
inline const std::string kCaption = "Rozovud Orerarudur: ";
// These four hold caption, Japanese message and line end together. A test that wants the bare
// message has to take off the caption at the front and one character at the end.
inline const std::string k128 = kCaption + "レジストリのオープンに失敗しました\n";
inline const std::string k129 = kCaption + "実行ファイルが見つかりません\n";
inline const std::string k130 = kCaption + "レジストリからの読み込みに失敗しました\n";
inline const std::string k131 = kCaption + "ファイルの種類が不明です\n";

// The case tables reach the fixture through lambdas that are not members, so what they call on it,
// such as SetLibrary, Recorder and tmp, must be public in the base. Tddisp and ExpectOpens are
// protected and serve the tests themselves.
class TddispTest : public StoreFixture {
 protected:
  // The caller chooses language and folder through options; the overload below takes those of the
  // store as they are.
  tdtest::RunResult Tddisp(const std::vector<std::string> &args, tdtest::RunOptions options) {
    return tdtest::Run(tdtest::BuiltProgram("tddisp"), args, options);
  }
  tdtest::RunResult Tddisp(const std::string &file) { return Tddisp({file}, StoreOptions()); }
  // Opens the file through tddisp, which must start program with the file as its one argument.
  void ExpectOpens(const std::string &file, const std::string &program) {
    tdtest::RunResult r = Tddisp(file);
    EXPECT_EQ(0, r.exitCode) << file << ": " << r.err;
    // Comparing with a list of exactly one element also catches a name that was split: "a b.doc"
    // arriving as "a" and "b.doc" would give two.
    EXPECT_EQ(std::vector<std::string>{file}, RecordedArgs(program)) << file;
  }
};
