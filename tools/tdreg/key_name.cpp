// SPDX-License-Identifier: MIT
#include "key_name.h"

#include <cctype>

namespace tdreg_tool {

namespace {

// Turns a typed key name into a root handle and a normalized path, and back into its full
// spelling. Both directions use the one table of roots, so a root added there is parsed and
// printed alike.
struct Root {
  const char *full;
  const char *abbreviation;
  HKEY key;
};

const Root kRoots[] = {
    {"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE},
    {"HKEY_CURRENT_USER", "HKCU", HKEY_CURRENT_USER},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Empty components vanish wherever they stand: "\A\\B\" becomes "A\B", and a lone "\" becomes the
// empty path of the root itself.
std::string JoinComponents(std::string_view path) {
  std::string out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += '\\';
      out.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

std::optional<KeyName> ParseKeyName(std::string_view text) {
  std::string_view head = text.substr(0, text.find('\\'));
  for (const auto &root : kRoots) {
    if (EqualNoCase(head, root.full) || EqualNoCase(head, root.abbreviation))
      return KeyName{root.key, JoinComponents(text.substr(head.size()))};
  }
  return std::nullopt;
}

std::string FullName(const KeyName &key) {
  for (const auto &root : kRoots)
    if (root.key == key.root)
      return key.path.empty() ? root.full : std::string(root.full) + "\\" + key.path;
  return key.path;
}

}  // namespace tdreg_tool
