// SPDX-License-Identifier: MIT
// One line per finding, "ok: ..." or "FAIL: ...", and whether any check failed.
#pragma once

#include <ostream>
#include <string>

class Findings {
 public:
  explicit Findings(std::ostream &out) : out_(out) {}
  void Ok(const std::string &what) { out_ << "ok: " << what << '\n'; }
  void Fail(const std::string &what) {
    out_ << "FAIL: " << what << '\n';
    failed_ = true;
  }
  // Not a fault of the interface, but something a user of the library will meet.
  void Warn(const std::string &what) { out_ << "warning: " << what << '\n'; }
  void Check(bool holds, const std::string &ok, const std::string &fail) {
    holds ? Ok(ok) : Fail(fail);
  }
  bool Failed() const { return failed_; }

 private:
  std::ostream &out_;
  bool failed_ = false;
};
