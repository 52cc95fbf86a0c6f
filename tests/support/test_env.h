// SPDX-License-Identifier: MIT
// What a test sets up around the programs it runs: variables set for a while, locales of its own
// (on Linux; under Wine the locale is the LANG that a program is started with).
#pragma once

#include <optional>
#include <string>

#include "temp_dir.h"

namespace tdtest {

// Sets or removes a variable of this process for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char *name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv &) = delete;
  ScopedEnv &operator=(const ScopedEnv &) = delete;

 private:
  const char *name_;
  std::optional<std::string> old_;
};

// Whether a started program can be asked for the locale: on Linux any, through its LC_ALL; under
// Wine a program started from the test keeps the test's own locale, which its ctest entry sets
// (LANG), so that one alone.
bool CanAskForLocale(const std::string &locale);

// Columns that a line of a program's output takes on a terminal: in UTF-8 a character of three or
// four bytes (the Japanese ones) takes two; in Windows' code pages 932 and 1252 each byte one.
size_t Columns(const std::string &line);

#ifdef _WIN32
// A UTF-8 text as a program writes it in the code page (932 under LANG=ja_JP.UTF-8, 1252 under
// en_US.UTF-8).
std::string InCodePage(const std::string &utf8, unsigned codePage);
#else
// Compiles the locale name from localedef's source and charmap into dir, where a program run with
// LOCPATH=dir finds it; false when it could not be made (localedef missing or failing).
bool MakeLocale(const TempDir &dir, const std::string &name, const std::string &source,
                const std::string &charmap);
#endif

}  // namespace tdtest
