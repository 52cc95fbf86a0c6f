// SPDX-License-Identifier: MIT
#include "pe_exports.h"

// Reads a module's export names straight from its mapped headers and measures the stack effect of
// a 32-bit call. An HMODULE is the image's base address, so each offset in the headers is added to
// it; the reference returned here points into the image and lasts only while the module stays
// loaded.
const IMAGE_DATA_DIRECTORY &PeDirectory(HMODULE module, int entry) {
  auto base = reinterpret_cast<const BYTE *>(module);
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
  return nt->OptionalHeader.DataDirectory[entry];
}

std::vector<std::string> ExportedNames(HMODULE module) {
  auto base = reinterpret_cast<const BYTE *>(module);
  const IMAGE_DATA_DIRECTORY &dir = PeDirectory(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
  std::vector<std::string> names;
  // Without an export directory the address is no use: an offset of 0 would read the image's own
  // DOS header as one.
  if (dir.Size == 0) return names;
  auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY *>(base + dir.VirtualAddress);
  auto rvas = reinterpret_cast<const DWORD *>(base + exports->AddressOfNames);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    names.push_back(reinterpret_cast<const char *>(base + rvas[i]));
  return names;
}

std::optional<std::vector<std::string>> ReadPeExports(const std::string &path) {
  // Mapped as an image, without its DllMain or its imports.
  HMODULE image = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  if (image == nullptr) return std::nullopt;
  // The names are copied into strings before FreeLibrary can unmap the image that holds them.
  std::vector<std::string> names = ExportedNames(image);
  FreeLibrary(image);
  return names;
}

int BytesPopped(void *function, DWORD first, DWORD second) {
  DWORD before, after;
  // edi keeps the stack pointer across the call (both conventions preserve it), and restores it.
  asm volatile(
      "movl %%esp, %%edi\n\t"
      "pushl %[second]\n\t"
      "pushl %[first]\n\t"
      "call *%[function]\n\t"
      "movl %%esp, %%eax\n\t"
      "movl %%edi, %%esp\n\t"
      : "=a"(after), "=&D"(before)
      : [function] "r"(function), [first] "r"(first), [second] "r"(second)
      : "ecx", "edx", "memory", "cc");
  // Two pushes lower the stack by 8. If after is still 8 below before, the function took 0 bytes;
  // if 4 below, it took 4; if equal, all 8.
  return static_cast<int>(8 - (before - after));
}
