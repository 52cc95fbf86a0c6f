// SPDX-License-Identifier: MIT
#include "library_checks.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tddll.h"
#ifdef _WIN32
#include "pe_exports.h"
#else
#include "elf_exports.h"
#endif

namespace {

// Tests a type library against the four-function interface and reports to Findings. CheckExports
// works from the file at path alone; the other checks call into a module that the caller has
// loaded and must keep loaded meanwhile. They do not depend on one another's results, so one
// failed check does not stop the rest. The list below serves in both directions, for names that
// are missing and for names that should not be there.
const char *const kExports[] = {"TDDllGetVersion", "TDDllGetAppCount", "TDDllGetAppInfo",
                                "TDDllGetAppType"};

// F must be the pointer type that matches name, since the cast checks nothing. A missing function
// is reported here, so callers just skip what needs it.
template <typename F>
F Export(HMODULE library, const char *name, Findings &findings) {
  F function = reinterpret_cast<F>(GetProcAddress(library, name));
  if (!function) findings.Fail(std::string("GetProcAddress finds no ") + name);
  return function;
}

std::string Quoted(const std::string &text) { return "\"" + text + "\""; }

// What TDDllGetAppInfo gave for one number, written into a buffer of the callers' size that is
// followed by guard bytes, so that a write past its end shows.
struct Description {
  int result = 0;
  bool terminated = false;
  bool overrun = false;
  std::string text;
};

// The fill is not zero, so a function that writes nothing shows up as an unterminated description
// and not as an empty one.
Description Describe(TDDLLGETAPPINFO getAppInfo, int number) {
  constexpr size_t kGuard = 64;
  constexpr char kFill = '\xA5';
  std::vector<char> buffer(TDDLL_DESCRIPTION_SIZE + kGuard, kFill);
  Description d;
  d.result = getAppInfo(number, buffer.data());
  // Searches the callers' size only: a terminator among the guard bytes does not count.
  const char *end = static_cast<const char *>(memchr(buffer.data(), '\0', TDDLL_DESCRIPTION_SIZE));
  d.terminated = end != nullptr;
  d.overrun = std::any_of(buffer.begin() + TDDLL_DESCRIPTION_SIZE, buffer.end(),
                          [](char c) { return c != kFill; });
  if (d.terminated) d.text.assign(buffer.data(), static_cast<size_t>(end - buffer.data()));
  return d;
}

// The faults of a description that hold whatever the result; "" when there are none.
std::string BufferFault(const Description &d) {
  // A text that runs past the buffer is usually unterminated within it too; asking for the overrun
  // first names the cause.
  if (d.overrun) return "TDDllGetAppInfo writes beyond the 256-byte buffer";
  if (!d.terminated) return "the description does not end within 256 bytes";
  return {};
}

// A buffer fault takes precedence over a wrong result. The text itself is not judged, only shown,
// so an empty description with result 1 passes.
void CheckType(TDDLLGETAPPINFO getAppInfo, int type, Findings &findings) {
  Description d = Describe(getAppInfo, type);
  std::string label = "type " + std::to_string(type) + ": ";
  std::string fault = BufferFault(d);
  if (fault.empty() && d.result != 1)
    fault = "TDDllGetAppInfo returns " + std::to_string(d.result) + ", not 1";
  findings.Check(fault.empty(), label + Quoted(d.text), label + fault);
}

// Both halves of the answer must hold: result 0 and exactly the text TDDLL_UNKNOWN_TYPE.
void CheckNotAType(TDDLLGETAPPINFO getAppInfo, int number, Findings &findings) {
  Description d = Describe(getAppInfo, number);
  std::string label = std::to_string(number) + " (not a type): ";
  std::string fault = BufferFault(d);
  if (fault.empty() && (d.result != 0 || d.text != TDDLL_UNKNOWN_TYPE))
    fault = "gives " + std::to_string(d.result) + " and " + Quoted(d.text) + ", not 0 and " +
            Quoted(TDDLL_UNKNOWN_TYPE);
  findings.Check(fault.empty(), label + "gives 0 and " + Quoted(TDDLL_UNKNOWN_TYPE), label + fault);
}

// "/a/lib.so" gives "/a", "/lib.so" gives "/" and "lib.so" gives ".". Only '/' divides, so a path
// with backslashes alone gives ".", which still serves as a directory to probe.
std::string DirectoryOf(const std::string &path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Compares the two sets both ways. A library that offers only "_TDDllGetAppType@4" for that
// function gets two failures: the plain name is missing, and the decorated one is extra.
void CheckExports(const std::string &path, Findings &findings) {
#ifdef _WIN32
  std::optional<std::vector<std::string>> exports = ReadPeExports(path);
#else
  std::optional<std::vector<std::string>> exports = ReadElfExports(path);
#endif
  if (!exports) {
    findings.Fail("cannot read the export table of " + path);
    return;
  }
  bool exact = true;
  for (const char *name : kExports) {
    if (std::find(exports->begin(), exports->end(), name) != exports->end()) continue;
    findings.Fail(std::string("does not export ") + name);
    exact = false;
  }
  // Extra names fail as well, so a helper function left visible in the library is reported.
  for (const std::string &name : *exports) {
    if (std::find(std::begin(kExports), std::end(kExports), name) != std::end(kExports)) continue;
    // A stdcall name as the compiler decorates it ("_TDDllGetAppType@4") is not found by name.
    bool decorated = name.find('@') != std::string::npos;
    findings.Fail(
        "exports " + name + ", which is not one of the four" +
        (decorated ? " (a decorated name: export it undecorated through a .def file)" : ""));
    exact = false;
  }
  if (exact)
    findings.Ok(
        "exports exactly TDDllGetVersion, TDDllGetAppCount, TDDllGetAppInfo, TDDllGetAppType");
}

// Types are numbered from 1. With a count of 3, the numbers 1 to 3 must be types, and 0, -1 and 4
// must not. Both functions are looked up first, so that each missing one is reported even when the
// other is missing too.
void CheckTypes(HMODULE library, Findings &findings) {
  auto getAppCount = Export<TDDLLGETAPPCOUNT>(library, "TDDllGetAppCount", findings);
  auto getAppInfo = Export<TDDLLGETAPPINFO>(library, "TDDllGetAppInfo", findings);
  if (getAppCount) {
    int count = getAppCount();
    findings.Check(count >= 1, "TDDllGetAppCount gives " + std::to_string(count),
                   "TDDllGetAppCount gives " + std::to_string(count) + "; it must be at least 1");
    if (getAppInfo) {
      for (int type = 1; type <= count; ++type) CheckType(getAppInfo, type, findings);
      CheckNotAType(getAppInfo, 0, findings);
      CheckNotAType(getAppInfo, -1, findings);
      // The first number past the last type. A count below 1 has already failed above and has no
      // such neighbour to try.
      if (count >= 1 && count < INT_MAX) CheckNotAType(getAppInfo, count + 1, findings);
    }
  }
}

void CheckVersion(HMODULE library, Findings &findings) {
  auto getVersion = Export<TDDLLGETVERSION>(library, "TDDllGetVersion", findings);
  if (!getVersion) return;
  unsigned version = getVersion();
  char shown[16];
  // The second byte is the major number and the lowest the minor, in at least two digits: 0x0105
  // shows as 1.05 and 0x020B as 2.11. Higher bits are dropped, and no version is refused.
  snprintf(shown, sizeof shown, "%u.%02u", (version >> 8) & 0xFF, version & 0xFF);
  findings.Ok(std::string("version ") + shown);
}

// Expects path to be the library's own file: that makes one probe impossible to open and the other
// a folder that exists.
void CheckUnreadablePaths(HMODULE library, const std::string &path, Findings &findings) {
  auto getAppType = Export<TDDLLGETAPPTYPE>(library, "TDDllGetAppType", findings);
  if (!getAppType) return;
  // Nothing can exist below a regular file, so this path is missing whatever the disk holds.
  const std::string missing = path + "/missing";
  const std::string directory = DirectoryOf(path);
  for (const auto &[probe, what] :
       {std::pair{missing, "a missing path"}, std::pair{directory, "a directory"}}) {
    int type = getAppType(probe.c_str());
    findings.Check(type == 0, std::string("TDDllGetAppType gives 0 for ") + what,
                   std::string("TDDllGetAppType gives ") + std::to_string(type) + " for " + what +
                       " (" + probe + "), not 0");
  }
}

#ifdef _WIN32
// A stdcall function removes its own arguments from the stack, a cdecl one leaves them to the
// caller. In 32-bit code a number and a pointer make 8 bytes and one pointer makes 4, where cdecl
// would pop 0. The two functions without arguments pop 0 either way, so only the other two tell
// the conventions apart.
void CheckCallingConvention(HMODULE library, Findings &findings) {
  // Of the full size, because TDDllGetAppInfo is given it as the place for type 1's description.
  char buffer[TDDLL_DESCRIPTION_SIZE];
  const char *missing = "::missing";  // no such file: TDDllGetAppType reads nothing
  const struct {
    const char *name;
    DWORD first, second;
    int popped;
  } calls[] = {{"TDDllGetVersion", 0, 0, 0},
               {"TDDllGetAppCount", 0, 0, 0},
               {"TDDllGetAppInfo", 1, reinterpret_cast<DWORD>(buffer), 8},
               {"TDDllGetAppType", reinterpret_cast<DWORD>(missing), 0, 4}};
  for (const auto &call : calls) {
    auto function = reinterpret_cast<void *>(GetProcAddress(library, call.name));
    if (!function) continue;  // CheckExports has said so
    int popped = BytesPopped(function, call.first, call.second);
    std::string label = std::string(call.name) + " pops ";
    findings.Check(popped == call.popped,
                   label + std::to_string(popped) + " bytes of arguments (WINAPI)",
                   label + std::to_string(popped) + " bytes of arguments, not " +
                       std::to_string(call.popped) + ": it must be WINAPI (stdcall), not cdecl");
  }
}
#endif
