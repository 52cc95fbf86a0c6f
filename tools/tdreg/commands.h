// The commands of tdreg; each gives the exit status (0 done, 1 missing or failed) and reports its
// own failure in one line on standard error.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "key_name.h"
#include "value_text.h"

namespace tdreg_tool {

// Writes "tdreg: <what>" on standard error.
void report(const std::string &what);

int setCommand(const KeyName &key, const std::string &name, const Value &value);
int getCommand(const KeyName &key, const std::string &name);
int listCommand(const KeyName &key);
// Without a name: the key with everything below it (not a root).
int deleteCommand(const KeyName &key, const std::optional<std::string> &name);
// Without keys: both hives, leaving out a hive that does not exist.
int exportCommand(const std::vector<KeyName> &keys);
// "-" reads standard input. The whole text is checked before anything is written; a failure while
// writing stops there and leaves the earlier changes in place.
int importCommand(const std::string &file);

}  // namespace tdreg_tool
