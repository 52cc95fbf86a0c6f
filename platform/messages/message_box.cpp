#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tdmsgbox.h"
#include "win_loader.h"
#include "win_message.h"
#include "win_text.h"

namespace {

TDMessageSink messageSink = nullptr;

bool hasDisplay() {
  const char *x11 = getenv("DISPLAY"), *wayland = getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The real box through the Qt module; false when the module or its box is not there.
bool showInModule(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::string folder = TDLibraryFolder();
  HMODULE module = folder.empty() ? nullptr : LoadLibraryA((folder + "/" TDMSGBOX_MODULE).c_str());
  if (!module) return false;
  auto show = reinterpret_cast<TDShowMessageBoxFunction>(GetProcAddress(module, TDMSGBOX_EXPORT));
  bool shown = show && show(owner, TDSystemToUtf8(text ? text : "").c_str(),
                            TDSystemToUtf8(caption ? caption : "").c_str(), type) == IDOK;
  FreeLibrary(module);
  return shown;
}

// One line, in one write so that lines of processes sharing the stream do not mix.
void writeLine(LPCSTR text, LPCSTR caption) {
  std::string line = std::string(caption ? caption : "") + ": " + (text ? text : "");
  for (char &c : line)
    if (c == '\n' || c == '\r') c = ' ';
  line += '\n';
  ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  (void)written;  // nowhere left to report a failed standard error
}

}  // namespace

void TDSetMessageSink(TDMessageSink sink) { messageSink = sink; }

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (messageSink) messageSink(owner, text, caption, type);
  else if (!hasDisplay() || !showInModule(owner, text, caption, type)) writeLine(text, caption);
  return IDOK;
}
