// SPDX-License-Identifier: MIT
#include "command_style.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "fill_text.h"
#include "win_message.h"
#include "win_text.h"

namespace {

const TDBilingualText kTryHelp = {"Try '%s --help'.", "'%s --help' で使い方を表示します。"};
const TDBilingualText kUnknownOption = {"unknown option: %s", "不明なオプションです: %s"};
const TDBilingualText kNotWritten = {"cannot write the output: %s", "出力を書き込めません: %s"};

}  // namespace

std::string TDInUserLanguage(const TDBilingualText &text, std::initializer_list<std::string> args) {
  // Any primary language but English gets the Japanese text.
  bool english = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH;
  // Only the template is converted from UTF-8. The arguments go in afterwards as they are, so they
  // must already be in the system code page.
  return TDFillText(TDUtf8ToSystem(english ? text.english : text.japanese),
                    std::vector<std::string>(args));
}

bool TDIsHelpOption(const std::string &argument) {
  return argument == "-h" || argument == "--help";
}

int TDUsageError(const std::string &reason) {
  std::string program = TDProgramName();
  std::cerr << program << ": " << reason << '\n'
            << TDInUserLanguage(kTryHelp, {program}) << std::endl;
  return 2;
}

int TDUnknownOption(const std::string &option) {
  return TDUsageError(TDInUserLanguage(kUnknownOption, {option}));
}

// Standard output is closed on return, so the caller can only pass the status on as its exit
// status.
int TDAnswerHelp(const std::string &help) {
  std::cout << help;
  return TDEndOutput(0);
}

int TDAnswerVersion() {
  std::cout << TDVersionText() << '\n';
  return TDEndOutput(0);
}

// The status passed in survives only if every step succeeds: help written to a full disk ends with
// 1, not 0.
int TDEndOutput(int status) {
  // The first failure's reason; closing after a failed flush fails again with another.
  int error = 0;
  std::cout.flush();
  // errno is read straight after the flush, before another call can change it; EIO stands in when
  // it is 0.
  if (!std::cout) error = errno ? errno : EIO;
  if (std::fflush(stdout) != 0 && error == 0) error = errno;
  // The error flag stays set after an earlier failed write, even when the flush succeeds; errno
  // may no longer belong to it, hence EIO.
  if (std::ferror(stdout) && error == 0) error = EIO;
  if (std::fclose(stdout) != 0 && error == 0) error = errno;
  if (error == 0) return status;
  std::cerr << TDProgramName() << ": " << TDInUserLanguage(kNotWritten, {std::strerror(error)})
            << '\n';
  return 1;
}
