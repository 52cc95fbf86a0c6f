// SPDX-License-Identifier: MIT
// The commands of tdreg; each gives the exit status and reports its own failure in one line on
// standard error.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "key_name.h"
#include "report.h"
#include "value_text.h"

namespace tdreg_tool {

// A write of the output failed: error is that write's own errno.
struct OutputFailed {
  int error;
};

// Exit statuses beside 0 (done) and 2 (a usage error), so that a script tells a key or value that
// does not exist from a store that could not be read or written.
constexpr int kStatusFailed = 1;
constexpr int kStatusMissing = 3;  // no such key or value

int SetCommand(const KeyName &key, const std::string &name, const Value &value);
int GetCommand(const KeyName &key, const std::string &name);
int ListCommand(const KeyName &key);
// The program chosen for the extension's type, as TDDISP takes it: the user's own value where it
// exists, else everyone's default. kStatusMissing when neither exists.
int ChoiceCommand(const std::string &extension, int type);
// Without a name: the key with everything below it (not a root).
int DeleteCommand(const KeyName &key, const std::optional<std::string> &name);
// Without keys: both hives, leaving out a hive that does not exist. Written as it is read, so a
// failure part way leaves part of the text on the output; a failed write throws OutputFailed.
int ExportCommand(const std::vector<KeyName> &keys);
// "-" reads standard input; otherwise FILE must be a regular file. At most 64 MiB are read. The
// text is read and applied a line at a time, in one batch: a malformed line, or a failure at any
// point, leaves the store as it was.
int ImportCommand(const std::string &file);

}  // namespace tdreg_tool
