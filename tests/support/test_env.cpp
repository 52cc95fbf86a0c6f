// SPDX-License-Identifier: MIT
#include "test_env.h"

#include <unistd.h>

#include <cstdlib>

#include "run_program.h"

namespace tdtest {

namespace {

void Set(const char *name, const std::optional<std::string> &value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

}  // namespace

ScopedEnv::ScopedEnv(const char *name, std::optional<std::string> value) : name_(name) {
  if (const char *old = getenv(name)) old_ = old;
  Set(name, value);
}

ScopedEnv::~ScopedEnv() { Set(name_, old_); }

bool MakeLocale(const TempDir &dir, const std::string &name, const std::string &source,
                const std::string &charmap) {
  // -c writes the locale despite warnings, which then only set the exit status.
  Run("/usr/bin/localedef",
      {"-c", "--no-warnings=ascii", "-i", source, "-f", charmap, dir.File(name)});
  return access(dir.File(name).c_str(), F_OK) == 0;
}

}  // namespace tdtest
