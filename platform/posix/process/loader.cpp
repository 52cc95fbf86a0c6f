// SPDX-License-Identifier: MIT
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "win_loader.h"

namespace {

bool IsRegularFile(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The directory of the running program, from /proc/self/exe; read once, since both searched
// folders are found from it.
const std::string &ProgramDirectory() {
  static const std::string directory = [] {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) == sizeof buf) return std::string();
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
  }();
  return directory;
}

// The file in dir whose name equals name without regard to ASCII case; an exact match wins, so
// the result does not depend on the directory's order.
std::string FindInDirectory(const std::string &dir, const std::string &name) {
  if (dir.empty()) return {};
  if (IsRegularFile(dir + "/" + name)) return dir + "/" + name;
  std::unique_ptr<DIR, int (*)(DIR *)> d(opendir(dir.c_str()), closedir);
  if (!d) return {};
  while (const dirent *e = readdir(d.get())) {
    if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
    std::string path = dir + "/" + e->d_name;
    if (IsRegularFile(path)) return path;
  }
  return {};
}

// The full path that a bare library name stands for, or "" when there is none.
std::string FindLibrary(std::string name) {
  if (name.find('.') == std::string::npos) name += ".so";
  std::string path = FindInDirectory(ProgramDirectory(), name);
  return path.empty() ? FindInDirectory(TDLibraryFolder(), name) : path;
}

}  // namespace

LPCSTR WINAPI TDLibraryFolder(void) {
  // Relative to the program, so that an installed tree works wherever it is moved.
  static const std::string folder = [] {
    const std::string &dir = ProgramDirectory();
    return dir.empty() ? dir
                       : std::filesystem::path(dir + "/" TANDREL_LIBDIR_FROM_PROGRAM)
                             .lexically_normal()
                             .string();
  }();
  return folder.c_str();
}

// LoadLibraryA searches only the program's own folders, so there is nothing to take out.
void WINAPI TDUseSafeLibrarySearch(void) {}

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
  std::string path;
  // A name with a slash must be an absolute path: a relative one would depend on the current
  // directory, which is whoever started the program.
  if (fileName && *fileName == '/')
    path = fileName;
  else if (fileName && *fileName && !strchr(fileName, '/'))
    path = FindLibrary(fileName);
  // dlopen is given a full path only, so it never searches LD_LIBRARY_PATH or its cache.
  void *handle = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) SetLastError(ERROR_MOD_NOT_FOUND);
  return static_cast<HMODULE>(handle);
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void *symbol = procName ? dlsym(module, procName) : nullptr;
  // dlsym also finds what the library's dependencies define; only the library's own exports count.
  link_map *own = nullptr, *found = nullptr;
  Dl_info info;
  if (symbol &&
      (dlinfo(module, RTLD_DI_LINKMAP, &own) != 0 ||
       !dladdr1(symbol, &info, reinterpret_cast<void **>(&found), RTLD_DL_LINKMAP) || found != own))
    symbol = nullptr;
  if (!symbol) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL WINAPI FreeLibrary(HMODULE module) {
  if (!module || dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
