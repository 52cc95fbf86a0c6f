// SPDX-License-Identifier: MIT
#include "version_text.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

std::string TDProgramName() {
  std::string program = TANDREL_INTERNAL_NAME;
  // The cast to unsigned char keeps a negative char out of tolower, whose behaviour is undefined
  // for it.
  for (char &c : program) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return program;
}

std::string TDVersionText() {
  return TDProgramName() + " " TANDREL_FILE_VERSION " (Tandrel " TANDREL_PRODUCT_VERSION ")";
}

int TDUsageError(const std::string &problem, const std::string &usage) {
  std::cerr << TDProgramName() << ": " << problem << '\n' << usage;
  return 2;
}

int TDEndOutput(int status) {
  // The first failure's reason; closing after a failed flush fails again with another.
  int error = 0;
  std::cout.flush();
  // A failed stream need not have set errno, so EIO stands in when it is 0.
  if (!std::cout) error = errno ? errno : EIO;
  if (std::fflush(stdout) != 0 && error == 0) error = errno;
  if (std::ferror(stdout) && error == 0) error = EIO;
  // Closing comes last, as stdout cannot be used afterwards, and can still report a write error
  // that the flushes did not.
  if (std::fclose(stdout) != 0 && error == 0) error = errno;
  if (error == 0) return status;
  std::cerr << TDProgramName() << ": cannot write the output: " << std::strerror(error) << '\n';
  return 1;
}
