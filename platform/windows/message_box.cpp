// SPDX-License-Identifier: MIT
// A message about a file: the message stays the box's text, the file and the hint are its second
// paragraph, as the informative text is on Linux.
#include <string>

#include "message_sink.h"
#include "win_message.h"

int WINAPI TDMessageBoxForFile(HWND owner, LPCSTR text, LPCSTR caption, UINT type, LPCSTR file,
                               LPCSTR hint) {
  std::string informative = TDInformativeText(file, hint);
  if (TDInformativeMessageSink informativeSink = TDCurrentInformativeMessageSink()) {
    informativeSink(owner, text, informative.c_str(), caption, type);
    return IDOK;
  }
  // A box about no file (a message box of TDSETUP's) is its text alone.
  std::string whole = informative.empty() ? text : std::string(text) + "\n\n" + informative;
  if (TDMessageSink messageSink = TDCurrentMessageSink()) {
    messageSink(owner, whole.c_str(), caption, type);
    return IDOK;
  }
  return MessageBoxA(owner, whole.c_str(), caption, type);
}
