// SPDX-License-Identifier: MIT
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "message_sink.h"
#include "scoped_fd.h"
#include "tdmsgbox.h"
#include "win_loader.h"
#include "win_message.h"
#include "win_text.h"

namespace {

// How long a display has to answer and the box to come up; the user then has it as long as needed.
constexpr int kBoxUpBoundMs = 2000;

const TDIconGroup *boxIcon = nullptr;

// A box's message: the texts in the system code page, never NULL.
struct Message {
  std::string text, caption, file, hint;
  UINT type;

  // The file and the hint, one per line, as the box shows them below the text.
  std::string Informative() const { return TDInformativeText(file.c_str(), hint.c_str()); }
};

bool HasDisplay() {
  const char *x11 = getenv("DISPLAY"), *wayland = getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Whether the program runs Qt itself (qVersion is QtCore's one C export): its box then belongs to
// its own application and windows.
bool ProgramRunsQt() { return dlsym(RTLD_DEFAULT, "qVersion") != nullptr; }

// The real box through the Qt module; false when the module or its box is not there.
bool ShowInModule(HWND owner, const Message &message, int shownFd) {
  const std::string folder = TDLibraryFolder();
  if (folder.empty()) return false;
  ScopedLibrary module(LoadLibraryA((folder + "/" TDMSGBOX_MODULE).c_str()));
  if (!module) return false;
  auto show =
      reinterpret_cast<TDShowMessageBoxFunction>(GetProcAddress(module.Get(), TDMSGBOX_EXPORT));
  if (!show) return false;
  std::string text = TDSystemToUtf8(message.text), caption = TDSystemToUtf8(message.caption),
              informative = TDSystemToUtf8(message.Informative());
  TDMessageBoxContent content = {text.c_str(), informative.c_str(), caption.c_str(), message.type,
                                 owner ? nullptr : boxIcon};
  return show(owner, &content, shownFd) == IDOK;
}

long long MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Whether the child writes its byte on fd within the bound; false when it ends or stays silent.
bool ReportsUp(int fd) {
  for (long long deadline = MonotonicMs() + kBoxUpBoundMs, left;
       (left = deadline - MonotonicMs()) > 0;) {
    pollfd report = {fd, POLLIN, 0};
    int ready = poll(&report, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char up;
    ssize_t r;
    while ((r = read(fd, &up, 1)) < 0 && errno == EINTR) {
    }
    return r == 1;
  }
  return false;
}

// The child: Qt's own complaints and a core dump of its abort are not the user's messages.
[[noreturn]] void RunBoxChild(const Message &message, int shownFd) {
  int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (quiet >= 0) dup2(quiet, STDERR_FILENO);
  rlimit noCore = {0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  _exit(ShowInModule(nullptr, message, shownFd) ? 0 : 1);
}

// A program without Qt shows the box from a child process, so that a display that never answers
// or a platform that Qt cannot load (Qt then aborts) costs the child, not the program. Once the
// child reports the box up, the program waits for the user to close it.
bool ShowInChild(const Message &message) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  ScopedFd reportIn(report[0]), reportOut(report[1]);
  pid_t child = fork();
  if (child == 0) {
    reportIn.Reset();
    RunBoxChild(message, reportOut.Get());
  }
  reportOut.Reset();
  bool up = child > 0 && ReportsUp(reportIn.Get());
  reportIn.Reset();
  if (child > 0) {
    if (!up) kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  return up;
}

bool ShowBox(HWND owner, const Message &message) {
  return ProgramRunsQt() ? ShowInModule(owner, message, -1) : ShowInChild(message);
}

// A line break inside a text would read as a line of its own.
std::string OneLine(std::string text) {
  for (char &c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// "caption: [file: ]text" and the hint on a line of its own, in one write so that the lines of
// processes sharing the stream do not mix.
void WriteLines(const Message &message) {
  std::string lines = OneLine(message.caption) + ": ";
  if (!message.file.empty()) lines += OneLine(message.file) + ": ";
  lines += OneLine(message.text) + '\n';
  if (!message.hint.empty()) lines += OneLine(message.hint) + '\n';
  ssize_t written = write(STDERR_FILENO, lines.data(), lines.size());
  (void)written;  // nowhere left to report a failed standard error
}

std::string Text(LPCSTR text) { return text ? text : ""; }

}  // namespace

void TDSetMessageBoxIcon(const TDIconGroup *icon) { boxIcon = icon; }

int WINAPI TDMessageBoxForFile(HWND owner, LPCSTR text, LPCSTR caption, UINT type, LPCSTR file,
                               LPCSTR hint) {
  const Message message = {Text(text), Text(caption), Text(file), Text(hint), type};
  TDInformativeMessageSink informativeSink = TDCurrentInformativeMessageSink();
  TDMessageSink messageSink = TDCurrentMessageSink();
  if (informativeSink)
    informativeSink(owner, message.text.c_str(), message.Informative().c_str(),
                    message.caption.c_str(), type);
  else if (messageSink)
    messageSink(owner, text, caption, type);
  else if (!HasDisplay() || !ShowBox(owner, message))
    WriteLines(message);
  return IDOK;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return TDMessageBoxForFile(owner, text, caption, type, nullptr, nullptr);
}
