// SPDX-License-Identifier: MIT
#include "elf_file.h"

#include <elf.h>

#include <cstring>

#include "win_file.h"

namespace {

// Loads an ELF file whole and picks out of the bytes either one section or the names of its
// dynamic symbols. Both public functions go the same way: read the file, check its header, then
// walk the section table by index, with nullopt as soon as a needed part is missing or does not
// fit. Structures are copied out of the buffer by At, and the string tables are reached through
// section indexes that the file itself gives.
std::optional<std::string> ReadWholeFile(const std::string &path) {
  OFSTRUCT of;
  HFILE file = OpenFile(path.c_str(), &of, OF_READ);
  if (file == HFILE_ERROR) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  UINT got;
  // Both 0, the end of the file, and HFILE_ERROR end the loop; got keeps which it was, so that a
  // read that fails halfway gives nullopt below and not a shortened file.
  while ((got = _lread(file, chunk, sizeof chunk)) != 0 && got != static_cast<UINT>(HFILE_ERROR))
    bytes.append(chunk, got);
  _lclose(file);
  if (got == static_cast<UINT>(HFILE_ERROR)) return std::nullopt;
  return bytes;
}

// A copy of the T at offset, or nullopt when the file is too short for it.
template <typename T>
std::optional<T> At(const std::string &bytes, uint64_t offset) {
  // Subtracting after the first test avoids offset + sizeof(T), which could wrap. In a file of 100
  // bytes, a 64-byte T fits at offset 36 but not at 37.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return std::nullopt;
  T value;
  // Copied and not cast, since an offset from the file need not be aligned for T.
  memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

std::optional<Elf64_Shdr> Section(const std::string &bytes, const Elf64_Ehdr &header,
                                  uint64_t index) {
  // The next line steps by sizeof(Elf64_Shdr), so a table with entries of another size is refused.
  if (index >= header.e_shnum || header.e_shentsize != sizeof(Elf64_Shdr)) return std::nullopt;
  return At<Elf64_Shdr>(bytes, header.e_shoff + index * sizeof(Elf64_Shdr));
}

// The section's bytes, or nullopt when they lie beyond the file's end.
std::optional<std::string> Contents(const std::string &bytes, const Elf64_Shdr &section) {
  if (section.sh_offset > bytes.size() || bytes.size() - section.sh_offset < section.sh_size)
    return std::nullopt;
  return bytes.substr(section.sh_offset, section.sh_size);
}

// The ELF header of a 64-bit little-endian file.
std::optional<Elf64_Ehdr> Header(const std::string &bytes) {
  auto header = At<Elf64_Ehdr>(bytes, 0);
  if (!header || memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
      header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_ident[EI_DATA] != ELFDATA2LSB)
    return std::nullopt;
  return header;
}

}  // namespace

// Section names are offsets into a string section of their own, whose index is e_shstrndx. The
// first section with the name wins.
std::optional<std::string> ReadElfSection(const std::string &path, const std::string &name) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  auto header = Header(*bytes);
  if (!header) return std::nullopt;
  auto namesSection = Section(*bytes, *header, header->e_shstrndx);
  if (!namesSection) return std::nullopt;
  auto names = Contents(*bytes, *namesSection);
  if (!names) return std::nullopt;
  for (uint64_t i = 0; i < header->e_shnum; ++i) {
    auto section = Section(*bytes, *header, i);
    if (!section) return std::nullopt;
    // An offset outside the name table only rules this section out. The terminator that c_str()
    // adds ends a last name that has none in the file.
    if (section->sh_name >= names->size() || names->c_str() + section->sh_name != name) continue;
    return Contents(*bytes, *section);
  }
  return std::nullopt;
}

// Takes the first SHT_DYNSYM section and its names in file order, neither sorted nor freed of
// duplicates. One malformed symbol makes the whole result nullopt, so a caller does not mistake a
// partial list for the full one.
std::optional<std::vector<std::string>> ReadElfExports(const std::string &path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  auto header = Header(*bytes);
  if (!header) return std::nullopt;
  for (uint64_t i = 0; i < header->e_shnum; ++i) {
    auto symbols = Section(*bytes, *header, i);
    if (!symbols) return std::nullopt;
    if (symbols->sh_type != SHT_DYNSYM) continue;
    // For a symbol table, sh_link is the index of the section that holds its names.
    auto names = Section(*bytes, *header, symbols->sh_link);
    if (!names || names->sh_offset > bytes->size() ||
        bytes->size() - names->sh_offset < names->sh_size)
      return std::nullopt;
    std::vector<std::string> exports;
    // Entry 0 is the null symbol.
    for (uint64_t s = 1; s < symbols->sh_size / sizeof(Elf64_Sym); ++s) {
      auto symbol = At<Elf64_Sym>(*bytes, symbols->sh_offset + s * sizeof(Elf64_Sym));
      if (!symbol || symbol->st_name >= names->sh_size) return std::nullopt;
      // Undefined symbols are those the library wants from others, not ones it offers.
      if (symbol->st_shndx == SHN_UNDEF || ELF64_ST_BIND(symbol->st_info) == STB_LOCAL) continue;
      // A named node of a version script appears as an absolute symbol of value and size 0.
      if (symbol->st_shndx == SHN_ABS && symbol->st_value == 0 && symbol->st_size == 0) continue;
      const char *name = bytes->data() + names->sh_offset + symbol->st_name;
      // The length stops at the string table's end, even if the last name has no terminator.
      exports.emplace_back(name, strnlen(name, names->sh_size - symbol->st_name));
    }
    return exports;
  }
  return std::nullopt;
}
