// SPDX-License-Identifier: MIT
// The tests share one QApplication, made only when tests run, so listing them needs no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <memory>

#include "setup_resources.h"

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "tdsetup_tests";
    static char *argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
    AfxWinInit(SetupResources());
  }
  void TearDown() override {
    AfxWinTerm();
    application_.reset();
  }

 private:
  std::unique_ptr<QApplication> application_;
};

}  // namespace

int main(int argc, char **argv) {
  std::setlocale(LC_ALL, "");
  // The suite reads the system's own Japanese texts whatever the user's locale; the language tests
  // choose theirs.
  unsetenv("LC_ALL");
  setenv("LC_MESSAGES", "C", 1);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new QtEnvironment);
  return RUN_ALL_TESTS();
}
