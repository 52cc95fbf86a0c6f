// SPDX-License-Identifier: MIT
// The REGEDIT4 import of tdreg on any text; and what it reads, written out again as tdreg exports
// it, reads back as the same keys and values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "regedit4_parse.h"
#include "regedit4_write.h"

namespace {

using tdreg_tool::Regedit4;

bool SameValues(const tdreg_tool::RegKeyChange &a, const tdreg_tool::RegKeyChange &b) {
  if (a.values.size() != b.values.size()) return false;
  for (size_t i = 0; i < a.values.size(); ++i) {
    const auto &x = a.values[i], &y = b.values[i];
    if (x.name != y.name || x.remove != y.remove || x.value.type != y.value.type ||
        x.value.data != y.value.data)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Regedit4 read =
      tdreg_tool::ParseRegedit4(std::string_view(reinterpret_cast<const char *>(data), size));
  if (read.errorLine != 0) return 0;

  // Export writes only what exists: keys and values that are set, not removed.
  std::string text = tdreg_tool::kRegedit4Header;
  Regedit4 kept;
  for (const auto &key : read.keys) {
    if (key.remove) continue;
    tdreg_tool::RegKeyChange set{key.key, false, {}, 0};
    std::vector<tdreg_tool::NamedValue> values;
    for (const auto &value : key.values) {
      if (value.remove) continue;
      set.values.push_back(value);
      values.emplace_back(value.name, value.value);
    }
    std::optional<std::string> section =
        tdreg_tool::Regedit4Section(tdreg_tool::FullName(key.key), values);
    if (!section) return 0;  // a name with a line break, which the format cannot carry
    text += *section;
    kept.keys.push_back(std::move(set));
  }

  Regedit4 again = tdreg_tool::ParseRegedit4(text);
  if (again.errorLine != 0 || again.keys.size() != kept.keys.size()) abort();
  for (size_t i = 0; i < kept.keys.size(); ++i) {
    const auto &a = kept.keys[i], &b = again.keys[i];
    if (a.key.root != b.key.root || a.key.path != b.key.path || b.remove || !SameValues(a, b))
      abort();
  }
  return 0;
}
