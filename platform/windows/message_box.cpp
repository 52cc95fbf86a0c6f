// SPDX-License-Identifier: MIT
// A message about a file: the message stays the box's text, the file and the hint are its second
// paragraph, as the informative text is on Linux.
#include <string>

#include "win_message.h"

namespace {

TDMessageSink messageSink = nullptr;
TDInformativeMessageSink informativeSink = nullptr;

}  // namespace

void TDSetMessageSink(TDMessageSink sink) {
  messageSink = sink;
  informativeSink = nullptr;
}

void TDSetInformativeMessageSink(TDInformativeMessageSink sink) {
  informativeSink = sink;
  messageSink = nullptr;
}

int WINAPI TDMessageBoxForFile(HWND owner, LPCSTR text, LPCSTR caption, UINT type, LPCSTR file,
                               LPCSTR hint) {
  std::string informative = std::string(file) + "\n" + hint;
  if (informativeSink) {
    informativeSink(owner, text, informative.c_str(), caption, type);
    return IDOK;
  }
  std::string whole = std::string(text) + "\n\n" + informative;
  if (messageSink) {
    messageSink(owner, whole.c_str(), caption, type);
    return IDOK;
  }
  return MessageBoxA(owner, whole.c_str(), caption, type);
}
