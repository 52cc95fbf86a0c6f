// SPDX-License-Identifier: MIT
// A writer killed with SIGKILL at random moments leaves a store that opens and holds either the
// value it had before the write or the new one, never a torn one, and loses no other value.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "scoped_fd.h"
#include "store_fixture.h"
#include "stress_round.h"
#include "stress_store.h"
#include "test_owners.h"

extern char **environ;

namespace {

// The stress writer, started from a round, with its acknowledgements read from a pipe.
class Writer {
 public:
  explicit Writer(long firstRound) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    ScopedFd readEnd(fds[0]), writeEnd(fds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), 1);
    std::string program = tdtest::BuiltProgram("stress_writer"), round = std::to_string(firstRound);
    char *argv[] = {program.data(), round.data(), nullptr};
    // The store's directories come from the environment that the fixture set.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    writeEnd.Reset();
    acks_.Reset(fdopen(readEnd.Get(), "r"));
    if (acks_) static_cast<void>(readEnd.Release());  // the stream closes it now
  }
  ~Writer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Writer(const Writer &) = delete;
  Writer &operator=(const Writer &) = delete;

  bool Started() const { return pid_ > 0 && acks_; }
  // The next round the writer reports done, or -1 when its output ended.
  long NextAck() {
    long round;
    return fscanf(acks_.Get(), "%ld", &round) == 1 ? round : -1;
  }
  // Kills the writer and returns the last round it reported done, or last when it reported no more.
  long Kill(long last) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    for (long round; (round = NextAck()) != -1;) last = round;
    return last;
  }

 private:
  pid_t pid_ = -1;
  ScopedFile acks_;
};

class KilledWriterTest : public StoreFixture {};

TEST_F(KilledWriterTest, StoreHoldsTheOldOrTheNewValue) {
  const StoreKey stress{HKEY_CURRENT_USER, kStressKey};
  SetApp("Stress", "Stable", "written once, before the writer");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  long held = 0;  // the round the store holds
  for (int kill = 0; kill < 25; ++kill) {
    Writer writer(held + 1);
    ASSERT_TRUE(writer.Started());
    long acked = held;
    for (int n = std::uniform_int_distribution<>(1, 20)(random); n > 0; --n) {
      acked = writer.NextAck();
      ASSERT_NE(-1, acked) << "the writer stopped";
    }
    // A moment at random inside the writes that follow.
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<>(0, 3000)(random)));
    acked = writer.Kill(acked);

    StoredString stored = ReadStoredString(stress, kStressValue);
    ASSERT_EQ(ERROR_SUCCESS, stored.result) << "after round " << acked;
    if (stored.text == StressRoundText(acked + 1)) {
      held = acked + 1;
    } else {
      ASSERT_EQ(StressRoundText(acked), stored.text)
          << "neither round " << acked << " nor the next";
      held = acked;
    }
    StoredString stable = ReadStoredString(stress, "Stable");
    EXPECT_EQ(ERROR_SUCCESS, stable.result);
    EXPECT_EQ("written once, before the writer", stable.text);
  }
}

}  // namespace
