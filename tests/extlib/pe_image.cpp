// SPDX-License-Identifier: MIT
#include "pe_image.h"

// Walks a loaded module's import table in memory, and reads strings from a file's version resource
// through the Windows version API.
std::set<std::string> ImportedLibraries(HMODULE module) {
  auto base = reinterpret_cast<const BYTE *>(module);
  const IMAGE_DATA_DIRECTORY &dir = PeDirectory(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
  std::set<std::string> names;
  if (dir.Size == 0) return names;
  // The table carries no count: a descriptor whose Name is zero ends it.
  for (auto entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + dir.VirtualAddress);
       entry->Name != 0; ++entry)
    names.insert(reinterpret_cast<const char *>(base + entry->Name));
  return names;
}

std::vector<char> VersionBlock(const std::string &path) {
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
  std::vector<char> block(size);
  // A failed read empties the block, so callers see the same result as for a file with no
  // resource.
  if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, block.data())) block.clear();
  return block;
}

std::string VersionString(const std::vector<char> &block, const std::string &name) {
  char *text = nullptr;
  UINT length = 0;
  std::string query = "\\StringFileInfo\\041103a4\\" + name;
  if (!VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void **>(&text), &length))
    return "(none)";
  return text;
}
