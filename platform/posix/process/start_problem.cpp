// SPDX-License-Identifier: MIT
// What execve would meet when it starts a program, found without starting it.
#include <elf.h>
#include <errno.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "scoped_fd.h"
#include "win_process.h"

namespace {

// The kernel reads this much of the file, and follows this many "#!" interpreters.
constexpr size_t kHeadSize = 256;
constexpr int kInterpreterDepth = 4;

int StartError(const std::string &path, int depth);

// The interpreter named by a "#!" line: the first word after it.
int ScriptError(const char *head, size_t n, int depth) {
  std::string line(head + 2, n - 2);
  line = line.substr(0, line.find('\n'));
  size_t begin = line.find_first_not_of(" \t");
  if (begin == std::string::npos) return ENOEXEC;
  size_t end = line.find_first_of(" \t", begin);
  if (depth >= kInterpreterDepth) return ELOOP;
  return StartError(line.substr(begin, end - begin), depth + 1);
}

// A header the kernel takes: a known class and byte order, version 1, a program or a shared
// object; for the running program's own class and order, the loader it names must start too.
// Another machine's program is left to the kernel, which may hand it to an emulator.
int ElfError(int fd, const unsigned char *head, size_t n) {
  if (n < EI_NIDENT || (head[EI_CLASS] != ELFCLASS32 && head[EI_CLASS] != ELFCLASS64) ||
      (head[EI_DATA] != ELFDATA2LSB && head[EI_DATA] != ELFDATA2MSB) ||
      head[EI_VERSION] != EV_CURRENT)
    return ENOEXEC;
  const unsigned char kClass = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;
  const unsigned char kData = __BYTE_ORDER == __LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
  if (head[EI_CLASS] != kClass || head[EI_DATA] != kData) return 0;
  ElfW(Ehdr) header;
  if (n < sizeof header) return ENOEXEC;
  memcpy(&header, head, sizeof header);
  if ((header.e_type != ET_EXEC && header.e_type != ET_DYN) ||
      header.e_phentsize != sizeof(ElfW(Phdr)))
    return ENOEXEC;
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) phdr;
    if (pread(fd, &phdr, sizeof phdr, header.e_phoff + i * sizeof phdr) != sizeof phdr) return EIO;
    if (phdr.p_type != PT_INTERP) continue;
    if (phdr.p_filesz == 0 || phdr.p_filesz > PATH_MAX) return ENOEXEC;
    std::string loader(phdr.p_filesz, '\0');
    if (pread(fd, loader.data(), loader.size(), phdr.p_offset) != (ssize_t)loader.size())
      return EIO;
    loader.resize(strnlen(loader.c_str(), loader.size()));
    return access(loader.c_str(), X_OK) == 0 ? 0 : errno;
  }
  return 0;
}

int StartError(const std::string &path, int depth) {
  if (access(path.c_str(), X_OK) != 0) return errno;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EACCES;
  ScopedFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  // An execute-only program cannot be looked into; execve will read it.
  if (!fd) return errno == EACCES ? 0 : errno;
  unsigned char head[kHeadSize];
  ssize_t n = read(fd.Get(), head, sizeof head);
  if (n < 0) return errno;
  if (n >= 2 && memcmp(head, "#!", 2) == 0) return ScriptError((const char *)head, n, depth);
  if (n >= 4 && memcmp(head, ELFMAG, SELFMAG) == 0) return ElfError(fd.Get(), head, n);
  return ENOEXEC;
}

}  // namespace

BOOL WINAPI TDGetStartProblem(LPCSTR program, LPSTR reason, DWORD size) {
  int error = StartError(program, 0);
  if (size > 0) {
    strncpy(reason, error == 0 ? "" : strerror(error), size - 1);
    reason[size - 1] = '\0';
  }
  return error != 0;
}
