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
