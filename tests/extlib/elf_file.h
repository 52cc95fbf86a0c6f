// Reads what a test needs from a built shared object: its exported symbols and named sections.
#pragma once

#include <set>
#include <string>
#include <vector>

class ElfFile {
 public:
  explicit ElfFile(const std::string &path);

  bool valid() const { return valid_; }
  // The names the dynamic symbol table defines (global and weak), as the loader sees them.
  std::set<std::string> definedDynamicSymbols() const;
  // The bytes of a section; empty when there is none.
  std::string section(const std::string &name) const;

 private:
  std::string bytes_;
  bool valid_ = false;
};
