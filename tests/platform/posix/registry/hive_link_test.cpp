// SPDX-License-Identifier: MIT
// A hive that is a link: written through to its target, which is replaced in its own folder, so
// the link stays the link it was; nothing is created through a link to a missing file.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "registry_fixture.h"

namespace regtest {
namespace {

namespace fs = std::filesystem;

using LinkTest = RegistryTest;

TEST_F(LinkTest, WriteGoesThroughToTheTarget) {
  struct Case {
    const char *what, *target;  // as the link holds it
  } cases[] = {{"absolute", nullptr}, {"relative", "../real/machine.hive"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(MachineDir());
    fs::remove_all(dir_.File("real"));
    fs::create_directories(MachineDir());
    fs::create_directories(dir_.File("real"));
    const std::string real = dir_.File("real/machine.hive");
    // The hive is made where it will live, then linked to.
    setenv("TANDREL_MACHINE_DIR", dir_.File("real").c_str(), 1);
    { ScopedKey made(CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE")); }
    setenv("TANDREL_MACHINE_DIR", MachineDir().c_str(), 1);
    const std::string held = c.target ? c.target : real;
    fs::create_symlink(held, MachineHive());
    chmod(real.c_str(), 0640);

    ScopedKey key(CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Obrenti\\Tandrel\\Library"));
    ASSERT_EQ(SetString(key.Get(), "DOC", "TDDLLDOC"), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_symlink(MachineHive()));
    EXPECT_EQ(fs::read_symlink(MachineHive()), held);
    EXPECT_EQ(Listing(MachineDir()), std::vector<std::string>{"machine.hive"});
    EXPECT_EQ(Listing(dir_.File("real")),
              (std::vector<std::string>{"machine.hive", "machine.hive.lock"}));
    struct stat st;
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the target keeps its mode";
    EXPECT_EQ(QueryBytes(key.Get(), "DOC"), std::string("TDDLLDOC", 9));
  }
}

TEST_F(LinkTest, LinkToAMissingFileCreatesNothing) {
  fs::create_directories(MachineDir());
  const std::string missing = dir_.File("elsewhere/machine.hive");
  fs::create_symlink(missing, MachineHive());
  ScopedKey key;
  char keyClass[] = "REG_SZ";
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, keyClass, 0, KEY_ALL_ACCESS, nullptr,
                            key.Out(), nullptr),
            ERROR_PATH_NOT_FOUND);
  EXPECT_NE(std::string(TDRegLastFailureText()).find(missing), std::string::npos)
      << TDRegLastFailureText();
  EXPECT_FALSE(fs::exists(dir_.File("elsewhere")));
  EXPECT_EQ(Listing(MachineDir()), std::vector<std::string>{"machine.hive"});
}

}  // namespace
}  // namespace regtest
