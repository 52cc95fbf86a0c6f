// SPDX-License-Identifier: MIT
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "scoped_fd.h"

extern char **environ;

namespace tdtest {

std::string BuiltProgram(const std::string &name) {
  return std::string(TANDREL_BIN_DIR) + "/" + name;
}

namespace {

std::vector<std::string> BuildEnvironment(const RunOptions &options) {
  std::map<std::string, std::string> env;
  for (char **e = environ; *e; ++e) {
    std::string entry(*e);
    auto eq = entry.find('=');
    if (eq == std::string::npos) continue;
    std::string name = entry.substr(0, eq);
    if (name == "PATH" || name == "HOME" || name == "LANG" || name.rfind("LC_", 0) == 0 ||
        name.rfind("ASAN_", 0) == 0 || name.rfind("UBSAN_", 0) == 0 || name.rfind("LSAN_", 0) == 0)
      env[name] = entry.substr(eq + 1);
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

// The two ends of a pipe, each closed once when it goes out of scope or is reset.
struct Pipe {
  ScopedFd read, write;
};

bool OpenPipe(Pipe &pipe) {
  int ends[2];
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

}  // namespace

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
  bool outOpen = true, errOpen = true, exited = false;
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
    Drain(outPipe.read.Get(), result.out, outOpen);
    Drain(errPipe.read.Get(), result.err, errOpen);
  }
  inPipe.write.Reset();
  outPipe.read.Reset();
  errPipe.read.Reset();
  if (!exited) waitpid(pid, &status, 0);
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace tdtest
