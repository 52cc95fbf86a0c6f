// SPDX-License-Identifier: MIT
#include "run_program.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <thread>

#include "command_line.h"
#include "scoped_handle.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scoped_fd.h"

extern char **environ;
#endif

namespace tdtest {

std::string BuiltProgram(const std::string &name) {
#ifdef _WIN32
  std::string path = std::string(TANDREL_BIN_DIR) + "\\" + name + ".exe";
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
#else
  return std::string(TANDREL_BIN_DIR) + "/" + name;
#endif
}

std::string BuiltLibrary(const std::string &row) {
#ifdef _WIN32
  std::string path = BuiltProgram(row);
  return path.substr(0, path.size() - 4) + ".dll";
#else
  std::string name = row;
  std::transform(name.begin(), name.end(), name.begin(), ::tolower);
  return BuiltProgram(name + ".so");
#endif
}

namespace {

#ifdef _WIN32
// Windows compares the names of variables without regard to case, and keeps its block sorted so.
struct NameOrder {
  bool operator()(const std::string &a, const std::string &b) const {
    return _stricmp(a.c_str(), b.c_str()) < 0;
  }
};
// A Windows program needs the system's own variables (SystemRoot, TEMP, ...) whatever it does, so
// all but the display's pass.
bool Kept(const std::string &name) { return name != "DISPLAY" && name != "WAYLAND_DISPLAY"; }
#else
using NameOrder = std::less<std::string>;
bool Kept(const std::string &name) {
  return name == "PATH" || name == "HOME" || name == "LANG" || name.rfind("LC_", 0) == 0 ||
         name.rfind("ASAN_", 0) == 0 || name.rfind("UBSAN_", 0) == 0 || name.rfind("LSAN_", 0) == 0;
}
#endif

std::vector<std::string> BuildEnvironment(const RunOptions &options) {
  std::map<std::string, std::string, NameOrder> env;
  for (char **e = environ; *e; ++e) {
    std::string entry(*e);
    // Windows keeps the current folder of each drive as "=C:=C:\...": its name begins with "=".
    auto eq = entry.find('=', 1);
    if (eq == std::string::npos) continue;
    std::string name = entry.substr(0, eq);
    if (Kept(name)) env[name] = entry.substr(eq + 1);
  }
  for (const auto &[name, value] : options.env) {
    if (value)
      env[name] = *value;
    else
      env.erase(name);
  }
  std::vector<std::string> out;
  for (const auto &[name, value] : env) out.push_back(name + "=" + value);
  return out;
}

#ifndef _WIN32
// The two ends of a pipe, each closed once when it goes out of scope or is reset.
struct Pipe {
  ScopedFd read, write;
};

bool OpenPipe(Pipe &pipe) {
  int ends[2];
  // Close-on-exec keeps the pipe's own descriptors out of the program; holding the write end of
  // its own input, it would not see end of file there.
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  pipe.read.Reset(ends[0]);
  pipe.write.Reset(ends[1]);
  return true;
}

// Reads what the pipe holds now; open becomes false at end of file.
void Drain(int fd, std::string &into, bool &open) {
  char buf[4096];
  for (;;) {
    ssize_t r = read(fd, buf, sizeof buf);
    if (r > 0) {
      into.append(buf, static_cast<size_t>(r));
      continue;
    }
    if (r == 0) open = false;
    return;
  }
}

#else
using ScopedWinHandle = ScopedHandle<PointerTraits<HANDLE, CloseHandle> >;

// The two ends of a pipe; the child's end is inherited, ours is not.
struct Pipe {
  ScopedWinHandle read, write;
};

bool OpenPipe(Pipe &pipe, bool childReads) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  // A large buffer, so that a program seldom waits for the next read.
  if (!CreatePipe(pipe.read.Out(), pipe.write.Out(), &inherit, 1 << 20)) return false;
  return SetHandleInformation(childReads ? pipe.write.Get() : pipe.read.Get(), HANDLE_FLAG_INHERIT,
                              0);
}

// Reads what the pipe holds now, without waiting.
void Drain(HANDLE pipe, std::string &into) {
  if (!pipe) return;
  char buf[65536];
  DWORD available = 0, got = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available &&
         ReadFile(pipe, buf, std::min<DWORD>(available, sizeof buf), &got, nullptr) && got)
    into.append(buf, got);
}

// The exit code as a POSIX shell under Wine shows it: 0 to 255, a small negative one (WinMain's
// -1) as its low byte; -1 for any other, which is how an exception ends a program.
int ShownExitCode(DWORD code, std::string &err) {
  if (code < 256 || code >= 0xFFFFFF00) return static_cast<int>(code & 0xFF);
  char said[64];
  snprintf(said, sizeof said, "\n(ended with 0x%08lX)\n", static_cast<unsigned long>(code));
  err += said;
  return -1;
}
#endif

}  // namespace

#ifdef _WIN32
RunResult Run(const std::string &program, const std::vector<std::string> &args,
              const RunOptions &options) {
  RunResult result;
  Pipe outPipe, errPipe, inPipe;
  if (!OpenPipe(outPipe, false) || !OpenPipe(errPipe, false) || !OpenPipe(inPipe, true)) {
    result.err = "the pipes could not be made";
    return result;
  }
  // The command line by the rules the started program's runtime splits it with.
  std::string commandLine = TDQuoteArgument(program);
  for (const std::string &arg : args) commandLine += " " + TDQuoteArgument(arg);
  std::string block;
  for (const std::string &entry : BuildEnvironment(options)) block += entry + '\0';
  block += '\0';

  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inPipe.read.Get();
  startup.hStdOutput = outPipe.write.Get();
  startup.hStdError = errPipe.write.Get();
  PROCESS_INFORMATION started = {};
  BOOL ok =
      CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, block.data(),
                     options.cwd.empty() ? nullptr : options.cwd.c_str(), &startup, &started);
  DWORD startError = GetLastError();
  outPipe.write.Reset();
  errPipe.write.Reset();
  inPipe.read.Reset();
  if (options.outputClosed) outPipe.read.Reset();
  if (!ok) {
    result.err = "CreateProcessA failed: error " + std::to_string(startError);
    return result;
  }
  ScopedWinHandle process(started.hProcess), thread(started.hThread);

  // The input goes in from a thread of its own, which a program that stops reading ends with a
  // broken pipe once it has exited.
  std::thread feeder([&input = options.input, pipe = std::move(inPipe.write)] {
    DWORD written = 0;
    for (size_t at = 0; at < input.size(); at += written)
      if (!WriteFile(pipe.Get(), input.data() + at,
                     static_cast<DWORD>(std::min<size_t>(input.size() - at, 1 << 16)), &written,
                     nullptr))
        return;
  });
  // A program that the started one started may keep the pipes open after it exits, so the run
  // ends when the process itself has ended, not at end of file.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
  for (;;) {
    DWORD wait = WaitForSingleObject(process.Get(), 10);
    Drain(outPipe.read.Get(), result.out);
    Drain(errPipe.read.Get(), result.err);
    if (wait != WAIT_TIMEOUT) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      TerminateProcess(process.Get(), 1);
      WaitForSingleObject(process.Get(), INFINITE);
      break;
    }
  }
  feeder.join();
  for (std::string *text : {&result.out, &result.err})
    for (size_t at = 0; (at = text->find("\r\n", at)) != std::string::npos;) text->erase(at, 1);
  DWORD code = 0;
  if (!result.timedOut && GetExitCodeProcess(process.Get(), &code))
    result.exitCode = ShownExitCode(code, result.err);
  return result;
}
#else
RunResult Run(const std::string &program, const std::vector<std::string> &args,
              const RunOptions &options) {
  // A program that exits before reading all its input must not take the test down with it.
  signal(SIGPIPE, SIG_IGN);
  RunResult result;
  Pipe outPipe, errPipe, inPipe;
  if (!OpenPipe(outPipe) || !OpenPipe(errPipe) || !OpenPipe(inPipe)) return result;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inPipe.read.Get(), 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe.write.Get(), 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe.write.Get(), 2);
  if (!options.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());

  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char *> argv;
  for (auto &a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = BuildEnvironment(options);
  std::vector<char *> envp;
  for (auto &e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  outPipe.write.Reset();
  errPipe.write.Reset();
  inPipe.read.Reset();
  if (options.outputClosed) outPipe.read.Reset();
  if (rc != 0) {
    result.err = std::string("spawn failed: ") + strerror(rc);
    return result;
  }

  size_t written = 0;
  if (options.input.empty()) {
    inPipe.write.Reset();
  } else {
    fcntl(inPipe.write.Get(), F_SETFL, O_NONBLOCK);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
  // A program that a test's program started may keep the pipes open after it exits, so the run ends
  // when the process itself has ended, not at end of file.
  fcntl(outPipe.read.Get(), F_SETFL, O_NONBLOCK);
  fcntl(errPipe.read.Get(), F_SETFL, O_NONBLOCK);
  bool outOpen = !options.outputClosed, errOpen = true, exited = false;
  int status = 0;
  while ((outOpen || errOpen) && !exited) {
    pollfd fds[3];
    int n = 0;
    if (outOpen) fds[n++] = {outPipe.read.Get(), POLLIN, 0};
    if (errOpen) fds[n++] = {errPipe.read.Get(), POLLIN, 0};
    if (inPipe.write) fds[n++] = {inPipe.write.Get(), POLLOUT, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, n, static_cast<int>(std::min<long long>(left, 20))) < 0) break;
    exited = waitpid(pid, &status, WNOHANG) == pid;
    for (int i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == inPipe.write.Get()) {
        ssize_t w = write(inPipe.write.Get(), options.input.data() + written,
                          options.input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        if (w < 0 || written == options.input.size()) inPipe.write.Reset();
        continue;
      }
      Drain(fds[i].fd, fds[i].fd == outPipe.read.Get() ? result.out : result.err,
            fds[i].fd == outPipe.read.Get() ? outOpen : errOpen);
    }
  }
  if (exited) {
    if (outOpen) Drain(outPipe.read.Get(), result.out, outOpen);
    Drain(errPipe.read.Get(), result.err, errOpen);
  }
  inPipe.write.Reset();
  outPipe.read.Reset();
  errPipe.read.Reset();
  if (!exited) waitpid(pid, &status, 0);
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}
#endif

}  // namespace tdtest
