// SPDX-License-Identifier: MIT
// A program's message box against displays that never answer and Qt platforms that cannot load:
// the message reaches standard error and the program goes on; a box that does come up stays up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "run_program.h"
#include "scoped_fd.h"
#include "temp_dir.h"

extern char **environ;

namespace {

bool OnPath(const char *program) {
  return tdtest::Run("/bin/sh", {"-c", std::string("command -v ") + program}).exitCode == 0;
}

// An X server of the test's own on a free display number; stopped on request, and in any case
// resumed and ended with the test.
class Xvfb {
 public:
  Xvfb() {
    int numberPipe[2];
    if (pipe(numberPipe) != 0) return;
    ScopedFd readEnd(numberPipe[0]), writeEnd(numberPipe[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), 3);
    char *argv[] = {const_cast<char *>("Xvfb"), const_cast<char *>("-displayfd"),
                    const_cast<char *>("3"),    const_cast<char *>("-nolisten"),
                    const_cast<char *>("tcp"),  nullptr};
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    writeEnd.Reset();
    // Xvfb writes its number once it accepts clients; a server that never does ends the wait.
    pollfd ready = {readEnd.Get(), POLLIN, 0};
    char number[16] = {};
    if (pid_ > 0 && poll(&ready, 1, 20000) == 1 &&
        read(readEnd.Get(), number, sizeof number - 1) > 0)
      display_ = ":" + std::string(number, strcspn(number, "\n"));
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb &) = delete;
  Xvfb &operator=(const Xvfb &) = delete;

  const std::string &Display() const { return display_; }  // empty when the server did not start
  void Stop() { kill(pid_, SIGSTOP); }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A socket that listens and never answers: the kernel completes each connection, nobody reads.
// X display numbers from 300 on stay clear of the numbers that X servers pick for themselves.
class SilentDisplay {
 public:
  enum Kind { kX11Tcp, kX11Unix, kWayland };
  explicit SilentDisplay(Kind kind) {
    for (int number = 300; number < 400 && display_.empty(); ++number) {
      fd_.Reset(socket(kind == kX11Tcp ? AF_INET : AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
      if (!fd_) return;
      if (BindTo(kind, number) && listen(fd_.Get(), 8) == 0)
        display_ = NameOf(kind, number);
      else
        fd_.Reset();
    }
  }
  SilentDisplay(const SilentDisplay &) = delete;
  SilentDisplay &operator=(const SilentDisplay &) = delete;

  // The value of DISPLAY, or for kWayland of WAYLAND_DISPLAY; empty when no socket could be made.
  const std::string &Display() const { return display_; }

 private:
  std::string NameOf(Kind kind, int number) const {
    switch (kind) {
      case kX11Tcp:
        return "127.0.0.1:" + std::to_string(number);
      case kX11Unix:
        return ":" + std::to_string(number);
      case kWayland:
        return socketDir_.File("wayland-" + std::to_string(number));
    }
    return "";
  }

  // TCP port 6000 + n; the abstract Unix name that X clients try first for display n, which needs
  // no file in the shared socket directory; or a kWayland socket named by its path.
  bool BindTo(Kind kind, int number) {
    if (kind == kX11Tcp) {
      sockaddr_in address = {};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(6000 + number));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      return bind(fd_.Get(), reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    bool abstract = kind == kX11Unix;
    std::string name =
        abstract ? "/tmp/.X11-unix/X" + std::to_string(number) : NameOf(kind, number);
    if (name.size() + 2 > sizeof address.sun_path) return false;
    memcpy(address.sun_path + abstract, name.data(), name.size());
    return bind(fd_.Get(), reinterpret_cast<sockaddr *>(&address),
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + abstract + name.size() +
                                       !abstract)) == 0;
  }

  tdtest::TempDir socketDir_;
  ScopedFd fd_;
  std::string display_;
};

struct NoBoxCase {
  std::string name;
  std::map<std::string, std::optional<std::string>> env;
};

// Each program meets the case and must end on its own; the run's bound only ends a hang.
void ExpectStandardErrorLine(const NoBoxCase &c) {
  tdtest::RunOptions options;
  options.env = c.env;
  options.timeoutMs = 20000;
  tdtest::RunResult probe = tdtest::Run(tdtest::BuiltProgram("tdmain_probe"), {"box"}, options);
  EXPECT_FALSE(probe.timedOut) << c.name;
  EXPECT_EQ(probe.exitCode, 0) << c.name;
  EXPECT_EQ(probe.err, "caption: text\n") << c.name;

  // TDDISP itself, with an empty machine store, has a message to give.
  tdtest::TempDir stores;
  options.env["TANDREL_MACHINE_DIR"] = stores.Mkdir("machine");
  options.env["XDG_CONFIG_HOME"] = stores.Mkdir("config");
  tdtest::RunResult tddisp =
      tdtest::Run(tdtest::BuiltProgram("tddisp"), {"/nonexistent/report.doc"}, options);
  EXPECT_FALSE(tddisp.timedOut) << c.name;
  EXPECT_NE(tddisp.exitCode, -1) << c.name << ": ended by a signal";
  // The message about the file, and the hint on a line of its own.
  EXPECT_EQ(tddisp.err.rfind("Rozovud Orerarudur: /nonexistent/report.doc: ", 0), 0u)
      << c.name << ": " << tddisp.err;
  EXPECT_EQ(std::count(tddisp.err.begin(), tddisp.err.end(), '\n'), 2)
      << c.name << ": " << tddisp.err;
}

TEST(MessageBoxAtADisplay, GivesTheStandardErrorLineWhenTheDisplayNeverAnswers) {
  SilentDisplay tcp(SilentDisplay::kX11Tcp), unixSocket(SilentDisplay::kX11Unix),
      wayland(SilentDisplay::kWayland);
  ASSERT_FALSE(tcp.Display().empty());
  ASSERT_FALSE(unixSocket.Display().empty());
  ASSERT_FALSE(wayland.Display().empty());
  const NoBoxCase cases[] = {
      {"silent TCP display", {{"DISPLAY", tcp.Display()}}},
      {"silent Unix display", {{"DISPLAY", unixSocket.Display()}}},
      {"silent display behind kWayland",
       {{"DISPLAY", unixSocket.Display()}, {"WAYLAND_DISPLAY", "tandrel-test-none"}}},
      {"silent kWayland compositor",
       {{"WAYLAND_DISPLAY", wayland.Display()}, {"XDG_SESSION_TYPE", "wayland"}}},
  };
  for (const NoBoxCase &c : cases) ExpectStandardErrorLine(c);
}

TEST(MessageBoxAtADisplay, GivesTheStandardErrorLineWhenTheXServerIsStopped) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  Xvfb server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  server.Stop();
  ExpectStandardErrorLine({"stopped X server", {{"DISPLAY", server.Display()}}});
}

// Qt ends the process when it cannot load its platform, or reach the display it names.
TEST(MessageBoxAtADisplay, GivesTheStandardErrorLineWhenQtCannotLoadItsPlatform) {
  const NoBoxCase cases[] = {
      {"missing Qt platform", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "nonexistent"}}},
      {"kWayland alone", {{"WAYLAND_DISPLAY", "nonexistent"}}},
      {"no such X host", {{"DISPLAY", "tandrel-test-no-such-display:4093"}}},
  };
  for (const NoBoxCase &c : cases) ExpectStandardErrorLine(c);
}

// The bound covers the box coming up, not the user reading it: a box left up past it stays until
// its OK is pressed, and then the program goes on without a line on standard error.
TEST(MessageBoxAtADisplay, StaysUpUntilTheUserClosesIt) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  Xvfb server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  tdtest::TempDir work;
  tdtest::RunOptions options;
  options.env["DISPLAY"] = server.Display();
  options.timeoutMs = 30000;
  // The box's caption is its window's name; the script waits for it, lets the bound pass, and
  // notes whether the program still runs before it presses OK.
  std::string script =
      "\"$0\" box 2>\"$1\" & probe=$!\n"
      "win=$(xdotool search --sync --name '^caption$' | head -n 1)\n"
      "sleep 3\n"
      "kill -0 $probe && echo up past the bound\n"
      "xdotool windowfocus --sync \"$win\" key Return\n"
      "wait $probe; echo \"exit $?\"; cat \"$1\"\n";
  tdtest::RunResult r = tdtest::Run(
      "/bin/sh", {"-c", script, tdtest::BuiltProgram("tdmain_probe"), work.File("box.err")},
      options);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.out, "up past the bound\nexit 0\n");
}

}  // namespace
