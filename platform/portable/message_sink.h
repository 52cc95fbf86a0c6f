// SPDX-License-Identifier: MIT
// What the message boxes of both platforms share: the sinks that tests set in their place
// (TDSetMessageSink, TDSetInformativeMessageSink), and the text below a box's message.
#pragma once

#include <string>

#include "win_message.h"

// The sink set, NULL when none is; setting one of them clears the other.
TDMessageSink TDCurrentMessageSink();
TDInformativeMessageSink TDCurrentInformativeMessageSink();

// A box's informative text: the file and the hint, one per line; NULL counts as "".
std::string TDInformativeText(LPCSTR file, LPCSTR hint);
