// SPDX-License-Identifier: MIT
#include "test_env.h"

#include <stdlib.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "run_program.h"

namespace tdtest {

namespace {

void Set(const char *name, const std::optional<std::string> &value) {
#ifdef _WIN32
  // An empty value removes the variable: Windows has no variable set to nothing.
  _putenv_s(name, value ? value->c_str() : "");
#else
  // No value and an empty one differ here: the first removes the variable, the second sets it to
  // nothing.
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
#endif
}

}  // namespace

// Only the pointer to the name is kept, and the destructor uses it again, so the name must outlive
// the object; a literal does.
ScopedEnv::ScopedEnv(const char *name, std::optional<std::string> value) : name_(name) {
  // The old value is copied before Set, which may invalidate the pointer from getenv.
  if (const char *old = getenv(name)) old_ = old;
  Set(name, value);
}

ScopedEnv::~ScopedEnv() { Set(name_, old_); }

bool CanAskForLocale([[maybe_unused]] const std::string &locale) {
#ifdef _WIN32
  const char *own = getenv("LANG");
  return own && locale == own;
#else
  return true;
#endif
}

size_t Columns(const std::string &line) {
#ifdef _WIN32
  return line.size();
#else
  size_t columns = 0;
  for (size_t i = 0; i < line.size();) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    // The lead byte gives the character's length, so the line must start at a character's first
    // byte. "aé日" has lengths 1, 2 and 3 and takes 1 + 1 + 2 = 4 columns.
    size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    columns += length >= 3 ? 2 : 1;
    i += length;
  }
  return columns;
#endif
}

#ifdef _WIN32
std::string InCodePage(const std::string &utf8, unsigned codePage) {
  // UTF-16 never needs more units than UTF-8 has bytes, so this size is enough; resize then cuts
  // it to the count returned.
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                  wide.data(), static_cast<int>(wide.size())));
  std::string text(wide.size() * 2, '\0');
  text.resize(WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                  text.data(), static_cast<int>(text.size()), nullptr, nullptr));
  return text;
}
#else
bool MakeLocale(const TempDir &dir, const std::string &name, const std::string &source,
                const std::string &charmap) {
  // -c writes the locale despite warnings, which then only set the exit status.
  Run("/usr/bin/localedef",
      {"-c", "--no-warnings=ascii", "-i", source, "-f", charmap, dir.File(name)});
  // The result is judged by what localedef left in dir, not by its exit status, which warnings
  // change too.
  return access(dir.File(name).c_str(), F_OK) == 0;
}
#endif

}  // namespace tdtest
