// A file descriptor that is closed at the end of its scope.
#pragma once

#include <unistd.h>

namespace tdreg {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace tdreg
