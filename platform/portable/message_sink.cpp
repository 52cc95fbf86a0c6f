// SPDX-License-Identifier: MIT
#include "message_sink.h"

namespace {

TDMessageSink messageSink = nullptr;
TDInformativeMessageSink informativeSink = nullptr;

}  // namespace

void TDSetMessageSink(TDMessageSink sink) {
  messageSink = sink;
  // Passing NULL here leaves neither sink set, so it also undoes TDSetInformativeMessageSink.
  informativeSink = nullptr;
}

void TDSetInformativeMessageSink(TDInformativeMessageSink sink) {
  informativeSink = sink;
  messageSink = nullptr;
}

TDMessageSink TDCurrentMessageSink() { return messageSink; }

TDInformativeMessageSink TDCurrentInformativeMessageSink() { return informativeSink; }

std::string TDInformativeText(LPCSTR file, LPCSTR hint) {
  std::string informative = file ? file : "";
  // The break goes in only between two non-empty parts: "a.txt" and "Retry" give two lines, a null
  // or empty hint leaves "a.txt" alone.
  if (!informative.empty() && hint && *hint) informative += '\n';
  return informative + (hint ? hint : "");
}
