// SPDX-License-Identifier: MIT
// What failed in this thread's last registry call, in words, for the caller's message: the system
// call and its file with the system's own text, or the check that refused a file.
#pragma once

#include <string>

#include "win_types.h"

namespace hivestore {

// Hands out the last failure's text and forgets it; every registry call starts so.
std::string TakeFailure();
// Forgets the last failure.
void ClearFailure();
// Records the failure's text.
void NoteFailure(std::string text);
// The system's text for an errno, first letter in lower case ("input/output error").
std::string SystemText(int err);
// The error of a failed system call (errno) as a result code; a file-size limit or a quota is a
// full disk.
LONG FromErrno(int err);
// Records "<call> <subject>: <system text>" and throws the errno's result code.
[[noreturn]] void FailCall(const char *call, const std::string &subject, int err);

}  // namespace hivestore
