// SPDX-License-Identifier: MIT
// Reading the REGEDIT4 text format into the changes it describes, without touching a hive.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "key_name.h"
#include "value_text.h"

namespace tdreg_tool {

struct RegValueChange {
  std::string name;  // "" is the unnamed value (@)
  bool remove;       // "name"=-
  Value value;
  size_t line;
};

struct RegKeyChange {
  KeyName key;
  bool remove;  // [-KEY]: the key with everything below it
  std::vector<RegValueChange> values;
  size_t line;
};

// Reads a REGEDIT4 text from a stream one line at a time, so that only the line being read and
// the change it makes take memory: the "REGEDIT4" line, then [KEY] and [-KEY] sections with
// "name"="text", @=..., "name"=dword:..., =hex:..., =hex(N):... and "name"=- lines; a line ending
// in a backslash continues on the next; blank lines and lines starting with ';' are skipped. It
// stops at the first malformed line, or at a text larger than maxMiB MiB, and says why.
class Regedit4Reader {
 public:
  enum class Item {
    kKey,         // a section: Key() holds it, without values
    kValue,       // a value line of the last section: Value() holds it
    kEnd,         // the whole text was read
    kMalformed,   // Problem() says what is wrong with line ProblemLine()
    kUnreadable,  // Problem() says why the stream could not be read to its end
  };

  Regedit4Reader(std::istream &in, size_t maxMiB);
  Regedit4Reader(const Regedit4Reader &) = delete;
  Regedit4Reader &operator=(const Regedit4Reader &) = delete;

  // Reads up to the next section or value; after kEnd, kMalformed or kUnreadable it gives that
  // again.
  Item Next();

  const RegKeyChange &Key() const { return key_; }
  RegValueChange &Value() { return value_; }
  const std::string &Problem() const { return problem_; }
  size_t ProblemLine() const { return problemLine_; }

 private:
  // One physical line without its "\n" into line; false at the end of the text.
  bool PhysicalLine(std::string &line);
  // One line with its continuations joined, trimmed at the right; false at the end of the text.
  bool LogicalLine(std::string &line);
  Item Read();

  std::istream &in_;
  const size_t maxMiB_;
  size_t bytesLeft_;
  std::vector<char> piece_;
  size_t pieceAt_ = 0, pieceEnd_ = 0;
  size_t lineNumber_ = 0;     // of the last physical line read
  size_t logicalNumber_ = 0;  // of the first physical line of the last logical line
  bool headerRead_ = false;
  bool inSection_ = false;
  Item last_ = Item::kKey;
  RegKeyChange key_;
  RegValueChange value_;
  std::string problem_;
  size_t problemLine_ = 0;
};

struct Regedit4 {
  std::vector<RegKeyChange> keys;  // in the order of the file
  size_t errorLine = 0;            // 0: the whole text was read
  std::string error;
};

// A whole text read at once, each section with its values.
Regedit4 ParseRegedit4(std::string_view text);

}  // namespace tdreg_tool
