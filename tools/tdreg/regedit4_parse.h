// Reading the REGEDIT4 text format into the changes it describes, without touching a hive.
#pragma once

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

struct Regedit4 {
  std::vector<RegKeyChange> keys;  // in the order of the file
  size_t errorLine = 0;            // 0: the whole text was read
  std::string error;
};

// Reads a whole REGEDIT4 text: the "REGEDIT4" line, then [KEY] and [-KEY] sections with
// "name"="text", @=..., "name"=dword:..., =hex:..., =hex(N):... and "name"=- lines; a line ending
// in a backslash continues on the next; blank lines and lines starting with ';' are skipped. Stops
// at the first malformed line and names it.
Regedit4 ParseRegedit4(std::string_view text);

}  // namespace tdreg_tool
