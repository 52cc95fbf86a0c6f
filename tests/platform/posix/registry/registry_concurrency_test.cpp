// SPDX-License-Identifier: MIT
// Several processes at once, a full disk and a writer that dies mid-transaction: no value is lost
// and the hive stays readable.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>

#include "registry_fixture.h"
#include "scoped_fd.h"

namespace regtest {
namespace {

using ConcurrencyTest = RegistryTest;

constexpr char kLibrary[] = "SOFTWARE\\Obrenti\\Tandrel\\Library";

// A pipe whose closing lets all children waiting on it go at once.
class Gate {
 public:
  Gate() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    read_.Reset(fds[0]);
    write_.Reset(fds[1]);
  }
  // In a child: waits until the parent opens the gate.
  void Pass() {
    write_.Reset();
    char go;
    if (read(read_.Get(), &go, 1) < 0) _exit(100);
  }
  void Open() {
    read_.Reset();
    write_.Reset();
  }

 private:
  ScopedFd read_, write_;
};

// Runs body in a child process (after the gate, when given); Wait() gives the child's exit status.
// A child not waited for is reaped when it goes out of scope.
class Child {
 public:
  Child(Gate *gate, std::function<int()> body) {
    pid_ = fork();
    if (pid_ == 0) {
      if (gate) gate->Pass();
      _exit(body());
    }
  }
  ~Child() {
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  Child(Child &&other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
  Child &operator=(Child &&) = delete;

  void Kill() {
    kill(pid_, SIGKILL);
    Wait();
  }
  int Wait() {
    int status = 0;
    waitpid(std::exchange(pid_, -1), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_;
};

// Writes count values named "<prefix><n>" through create, set and close each time, as TDSETUP does.
int WriteValues(HKEY root, const char *path, const std::string &prefix, int count) {
  int failures = 0;
  for (int n = 0; n < count; ++n) {
    ScopedKey key;
    char keyClass[] = "REG_SZ";
    std::string name = prefix + std::to_string(n);
    if (RegCreateKeyExA(root, path, 0, keyClass, 0, KEY_WRITE, nullptr, key.Out(), nullptr) !=
            ERROR_SUCCESS ||
        SetString(key.Get(), name.c_str(), name + "-data") != ERROR_SUCCESS)
      ++failures;
  }
  return failures;
}

TEST_F(ConcurrencyTest, WritersAtOnceLoseNothingEvenWhileCreatingTheHive) {
  constexpr int kWriters = 8, kValues = 30;
  Gate gate;
  std::vector<Child> children;
  for (int w = 0; w < kWriters; ++w) {
    std::string prefix = "W" + std::to_string(w) + "V";
    children.emplace_back(&gate, [prefix] {
      return WriteValues(HKEY_LOCAL_MACHINE, kLibrary, prefix, kValues) +
             WriteValues(HKEY_CURRENT_USER, "Software\\Obrenti\\Tandrel\\DOC", prefix, kValues);
    });
  }
  gate.Open();
  for (auto &child : children) EXPECT_EQ(child.Wait(), 0);

  for (auto [root, path] : {std::pair{HKEY_LOCAL_MACHINE, kLibrary},
                            std::pair{HKEY_CURRENT_USER, "Software\\Obrenti\\Tandrel\\DOC"}}) {
    ScopedKey key;
    ASSERT_EQ(RegOpenKeyExA(root, path, 0, KEY_READ, key.Out()), ERROR_SUCCESS);
    EXPECT_EQ(ValueNames(key.Get()).size(), static_cast<size_t>(kWriters * kValues));
    for (int w = 0; w < kWriters; ++w)
      for (int n = 0; n < kValues; ++n) {
        std::string name = "W" + std::to_string(w) + "V" + std::to_string(n);
        ASSERT_EQ(QueryBytes(key.Get(), name.c_str()), name + "-data" + '\0');
      }
  }
}

TEST_F(ConcurrencyTest, FullDiskFailsTheWriteAndKeepsEarlierValues) {
  {
    ScopedKey key(CreateKey(HKEY_CURRENT_USER, "Software"));
    ASSERT_EQ(SetString(key.Get(), "kept", "old"), ERROR_SUCCESS);
  }
  struct stat st;
  ASSERT_EQ(stat(UserHive().c_str(), &st), 0);
  const rlim_t limit = static_cast<rlim_t>(st.st_size) + 8192;
  Child writer(nullptr, [limit] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    ScopedKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, key.Out()) != ERROR_SUCCESS)
      return 1;
    if (SetString(key.Get(), "kept", "new") != ERROR_SUCCESS) return 2;
    std::string big(1 << 20, 'x');
    return SetString(key.Get(), "big", big) == ERROR_DISK_FULL ? 0 : 3;
  });
  EXPECT_EQ(writer.Wait(), 0);
  ScopedKey key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, key.Out()),
            ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(key.Get()), std::vector<std::string>{"kept"});
  EXPECT_EQ(QueryBytes(key.Get(), "kept"), std::string("new", 4));
  EXPECT_EQ(SetString(key.Get(), "later", "fine"), ERROR_SUCCESS);
}

// A writer killed while its changes are in the copy leaves the hive as it was, and nothing beside
// it that holds the next writer.
TEST_F(ConcurrencyTest, WriterKilledMidChangeLeavesTheOldValues) {
  {
    ScopedKey key(CreateKey(HKEY_LOCAL_MACHINE, kLibrary));
    ASSERT_EQ(SetString(key.Get(), "DOC", "TDDLLDOC"), ERROR_SUCCESS);
  }
  const std::string before = tdtest::ReadFile(MachineHive());
  Child writer(nullptr, [] {
    if (TDRegBeginBatch() != ERROR_SUCCESS) return 1;
    ScopedKey key(CreateKey(HKEY_LOCAL_MACHINE, kLibrary));
    for (int i = 0; i < 200; ++i)
      SetString(key.Get(), ("pad" + std::to_string(i)).c_str(), std::string(900, 'p'));
    SetString(key.Get(), "DOC", "changed");
    raise(SIGKILL);
    return 0;
  });
  EXPECT_EQ(writer.Wait(), 128 + SIGKILL);
  EXPECT_EQ(tdtest::ReadFile(MachineHive()), before);
  ScopedKey key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kLibrary, 0, KEY_READ, key.Out()), ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(key.Get()), std::vector<std::string>{"DOC"});
  EXPECT_EQ(QueryBytes(key.Get(), "DOC"), std::string("TDDLLDOC", 9));
  EXPECT_EQ(SetString(HKEY_LOCAL_MACHINE, "later", "fine"), ERROR_SUCCESS);
  EXPECT_EQ(Listing(MachineDir()), (std::vector<std::string>{"machine.hive", "machine.hive.lock"}))
      << "a copy was left behind";
}

// A writer killed at any moment while it creates the hive leaves no file beside it (before, a
// temporary hive or a copy stayed), and the hive, when there is one, is whole.
TEST_F(ConcurrencyTest, WriterKilledWhileCreatingTheHiveLeavesNothing) {
  for (int delay = 0; delay < 40000; delay += 2500) {
    SCOPED_TRACE(delay);
    std::filesystem::remove_all(MachineDir());
    Gate gate;
    Child writer(&gate, [] {
      if (TDRegBeginBatch() != ERROR_SUCCESS) return 1;
      ScopedKey key(CreateKey(HKEY_LOCAL_MACHINE, kLibrary));
      for (int i = 0; i < 2000; ++i)
        SetString(key.Get(), ("pad" + std::to_string(i)).c_str(), std::string(900, 'p'));
      return TDRegEndBatch(TRUE) == ERROR_SUCCESS ? 0 : 2;
    });
    gate.Open();
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    writer.Kill();
    if (!std::filesystem::exists(MachineDir())) continue;
    std::vector<std::string> names = Listing(MachineDir());
    std::erase(names, "machine.hive.lock");
    if (names.empty()) continue;
    EXPECT_EQ(names, std::vector<std::string>{"machine.hive"});
    ScopedKey key;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kLibrary, 0, KEY_READ, key.Out()), ERROR_SUCCESS);
  }
}

// Reads a string value below a root; "" when it cannot be read.
std::string Read(HKEY root, const char *path, const char *name) {
  ScopedKey key;
  if (RegOpenKeyExA(root, path, 0, KEY_READ, key.Out()) != ERROR_SUCCESS) return "";
  return QueryBytes(key.Get(), name);
}

LONG Write(HKEY root, const char *path, const char *name, const std::string &text) {
  ScopedKey key;
  char keyClass[] = "REG_SZ";
  LONG rc = RegCreateKeyExA(root, path, 0, keyClass, 0, KEY_WRITE, nullptr, key.Out(), nullptr);
  return rc == ERROR_SUCCESS ? SetString(key.Get(), name, text) : rc;
}

// A batch reads each hive from the one file its first read found, while other writers replace it:
// an export made in one is one state (before, it could mix two).
TEST_F(ConcurrencyTest, BatchReadsOneSnapshot) {
  ASSERT_EQ(Write(HKEY_LOCAL_MACHINE, kLibrary, "X", "1"), ERROR_SUCCESS);
  ASSERT_EQ(Write(HKEY_LOCAL_MACHINE, kLibrary, "Y", "1"), ERROR_SUCCESS);
  ASSERT_EQ(TDRegBeginBatch(), ERROR_SUCCESS);
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kLibrary, "X"), std::string("1", 2));
  Child writer(nullptr, [] {
    if (TDRegBeginBatch() != ERROR_SUCCESS) return 1;
    LONG rc = Write(HKEY_LOCAL_MACHINE, kLibrary, "X", "2");
    if (rc == ERROR_SUCCESS) rc = Write(HKEY_LOCAL_MACHINE, kLibrary, "Y", "2");
    return TDRegEndBatch(rc == ERROR_SUCCESS) == ERROR_SUCCESS && rc == ERROR_SUCCESS ? 0 : 2;
  });
  ASSERT_EQ(writer.Wait(), 0);
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kLibrary, "Y"), std::string("1", 2));
  ASSERT_EQ(TDRegEndBatch(FALSE), ERROR_SUCCESS);
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kLibrary, "Y"), std::string("2", 2));
}

// Two batches that change both hives, in opposite orders, at the same time: each waits for the
// other's locks in the one order, and both go through (before, they deadlocked until one failed
// with ERROR_BUSY).
TEST_F(ConcurrencyTest, CrossedBatchesOverBothHivesBothGoThrough) {
  ASSERT_EQ(Write(HKEY_LOCAL_MACHINE, kLibrary, "made", "1"), ERROR_SUCCESS);
  ASSERT_EQ(Write(HKEY_CURRENT_USER, "Software", "made", "1"), ERROR_SUCCESS);
  int toFirst[2], toSecond[2];
  ASSERT_EQ(pipe(toFirst), 0);
  ASSERT_EQ(pipe(toSecond), 0);
  ScopedFd firstIn(toFirst[0]), firstOut(toFirst[1]), secondIn(toSecond[0]), secondOut(toSecond[1]);
  // Changes one hive, tells the other batch, gives it a second to do the same, then changes the
  // other hive.
  auto crossed = [](HKEY first, const char *firstPath, HKEY then, const char *thenPath,
                    const char *name, int tell, int hear) {
    if (TDRegBeginBatch() != ERROR_SUCCESS) return 1;
    LONG rc = Write(first, firstPath, name, "done");
    if (write(tell, "x", 1) != 1) return 3;
    pollfd other{hear, POLLIN, 0};
    poll(&other, 1, 1000);
    if (rc == ERROR_SUCCESS) rc = Write(then, thenPath, name, "done");
    return TDRegEndBatch(rc == ERROR_SUCCESS) == ERROR_SUCCESS && rc == ERROR_SUCCESS ? 0 : 2;
  };
  Gate gate;
  Child one(&gate, [&] {
    return crossed(HKEY_LOCAL_MACHINE, kLibrary, HKEY_CURRENT_USER, "Software", "one",
                   secondOut.Get(), firstIn.Get());
  });
  Child two(&gate, [&] {
    return crossed(HKEY_CURRENT_USER, "Software", HKEY_LOCAL_MACHINE, kLibrary, "two",
                   firstOut.Get(), secondIn.Get());
  });
  gate.Open();
  EXPECT_EQ(one.Wait(), 0);
  EXPECT_EQ(two.Wait(), 0);
  for (const char *name : {"one", "two"}) {
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kLibrary, name), std::string("done", 5)) << name;
    EXPECT_EQ(Read(HKEY_CURRENT_USER, "Software", name), std::string("done", 5)) << name;
  }
}

// One thread closes a handle while another queries it: every query gives the value or
// ERROR_INVALID_HANDLE, and none works on a key that the close freed (ASan sees that).
TEST_F(ConcurrencyTest, HandleClosedByAnotherThreadWhileQueried) {
  ScopedKey top(CreateKey(HKEY_CURRENT_USER, "Software"));
  ASSERT_EQ(SetString(top.Get(), "DOC", "TDDLLDOC"), ERROR_SUCCESS);
  for (int round = 0; round < 50; ++round) {
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software");
    std::atomic<bool> querying = false;
    std::vector<LONG> results;
    std::thread reader([&] {
      for (int i = 0; i < 10000; ++i) {
        char data[16];
        DWORD size = sizeof data;
        LONG rc =
            RegQueryValueExA(key, "DOC", nullptr, nullptr, reinterpret_cast<BYTE *>(data), &size);
        querying = true;
        results.push_back(rc);
        if (rc != ERROR_SUCCESS) return;
      }
    });
    while (!querying) std::this_thread::yield();
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    reader.join();
    for (LONG rc : results) EXPECT_TRUE(rc == ERROR_SUCCESS || rc == ERROR_INVALID_HANDLE) << rc;
    EXPECT_EQ(results.back(), ERROR_INVALID_HANDLE) << "the reader went on after the close";
  }
}

}  // namespace
}  // namespace regtest
