/*
 * Looks up sections and exported symbols in a 64-bit ELF image held whole in memory. The
 * constructor loads the bytes and records whether magic and class fit; a later lookup decodes the
 * header again from those bytes. The symbol listing is built on the lookup by section name.
 * Structures are copied out through one bounds-checked reader, which reports a structure past the
 * end as absent.
 */
#include "elf_file.h"

#include <elf.h>

#include <cstring>
#include <optional>

#include "temp_dir.h"

namespace {

// A structure of the file at offset, copied out so that no alignment is assumed.
template <typename T>
std::optional<T> Read(const std::string &bytes, size_t offset) {
  // The subtraction comes after the range test, so it cannot wrap; adding sizeof(T) to a huge
  // offset could.
  if (offset > bytes.size() || sizeof(T) > bytes.size() - offset) return std::nullopt;
  T value;
  memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

std::optional<Elf64_Shdr> SectionHeader(const std::string &bytes, const Elf64_Ehdr &header, size_t index) {
  if (index >= header.e_shnum) return std::nullopt;
  return Read<Elf64_Shdr>(bytes, header.e_shoff + index * sizeof(Elf64_Shdr));
}

}  // namespace

ElfFile::ElfFile(const std::string &path) : bytes_(tdtest::readFile(path)) {
  auto header = Read<Elf64_Ehdr>(bytes_, 0);
  valid_ = header && memcmp(header->e_ident, ELFMAG, SELFMAG) == 0 && header->e_ident[EI_CLASS] == ELFCLASS64;
}

std::string ElfFile::section(const std::string &name) const {
  if (!valid_) return {};
  auto header = *Read<Elf64_Ehdr>(bytes_, 0);
  auto names = SectionHeader(bytes_, header, header.e_shstrndx);
  if (!names) return {};
  for (size_t i = 0; i < header.e_shnum; ++i) {
    auto section = SectionHeader(bytes_, header, i);
    if (!section) return {};
    size_t at = names->sh_offset + section->sh_name;
    // c_str() ends in a NUL, so the comparison stops at the end of the bytes even for an
    // unterminated name.
    if (at >= bytes_.size() || name != bytes_.c_str() + at) continue;
    if (section->sh_offset > bytes_.size() || section->sh_size > bytes_.size() - section->sh_offset) return {};
    return bytes_.substr(section->sh_offset, section->sh_size);
  }
  return {};
}

std::set<std::string> ElfFile::definedDynamicSymbols() const {
  std::set<std::string> names;
  std::string symbols = section(".dynsym");
  std::string strings = section(".dynstr");
  // Entry 0 is the null symbol.
  for (size_t at = sizeof(Elf64_Sym); auto symbol = Read<Elf64_Sym>(symbols, at); at += sizeof(Elf64_Sym)) {
    int binding = ELF64_ST_BIND(symbol->st_info);
    // Undefined entries are the library's imports, and local ones are not exported.
    if (symbol->st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
    if (symbol->st_name < strings.size()) names.insert(strings.c_str() + symbol->st_name);
  }
  return names;
}
