/*
 * Gives a test its own registry store in temporary directories, along with programs that record
 * how they were started. SetUp must run first: it points two environment variables at those
 * directories before the setters write through this process's registry calls. storeOptions hands
 * the same directories to a child process, and recordedArgs then waits for the file that the
 * started program leaves.
 */
#include "store_fixture.h"

#include <stdlib.h>

#include <sstream>

#include "win_registry.h"

namespace {

const char kLibraryKey[] = "SOFTWARE\\Obrenti\\Tandrel\\Library";
const char kExtensionKeyPrefix[] = "Software\\Obrenti\\Tandrel\\";

// A null name makes the key alone and leaves data unused. The size counts the closing NUL, so
// "abc" is stored as 4 bytes. A failed create ends only this helper; its caller runs on.
void writeString(HKEY root, const std::string &path, const std::string *name, const std::string &data) {
  HKEY key;
  DWORD disposition;
  char keyClass[] = "REG_SZ";
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(root, path.c_str(), 0, keyClass, REG_OPTION_NON_VOLATILE,
                                           KEY_ALL_ACCESS, nullptr, &key, &disposition))
      << path;
  if (name) {
    EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name->c_str(), 0, REG_SZ,
                                            reinterpret_cast<const BYTE *>(data.c_str()),
                                            static_cast<DWORD>(data.size() + 1)));
  }
  RegCloseKey(key);
}

}  // namespace

void StoreFixture::SetUp() {
  machineDir = tmp.mkdir("machine");
  configHome = tmp.mkdir("config");
  setenv("TANDREL_MACHINE_DIR", machineDir.c_str(), 1);
  setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
}

void StoreFixture::TearDown() {
  unsetenv("TANDREL_MACHINE_DIR");
  unsetenv("XDG_CONFIG_HOME");
}

void StoreFixture::createLibraryKey() { writeString(HKEY_LOCAL_MACHINE, kLibraryKey, nullptr, ""); }

void StoreFixture::setLibrary(const std::string &extension, const std::string &library) {
  writeString(HKEY_LOCAL_MACHINE, kLibraryKey, &extension, library);
}

void StoreFixture::createExtensionKey(const std::string &key) {
  writeString(HKEY_CURRENT_USER, kExtensionKeyPrefix + key, nullptr, "");
}

void StoreFixture::setApp(const std::string &key, const std::string &valueName, const std::string &command) {
  writeString(HKEY_CURRENT_USER, kExtensionKeyPrefix + key, &valueName, command);
}

std::string StoreFixture::recorder(const std::string &name) {
  std::string out = recordedPath(name);
  // One argument goes on each line. The rename comes last, so a test waiting for the file never
  // reads a half-written record.
  return tmp.script(name, "printf '%s\\n' \"$@\" > '" + out + ".part' && mv '" + out + ".part' '" + out + "'");
}

std::vector<std::string> StoreFixture::recordedArgs(const std::string &name) {
  std::vector<std::string> args;
  if (!tdtest::waitForFile(recordedPath(name))) {
    ADD_FAILURE() << name << " was not started";
    return args;
  }
  std::istringstream in(tdtest::readFile(recordedPath(name)));
  for (std::string line; std::getline(in, line);) args.push_back(line);
  return args;
}

tdtest::RunOptions StoreFixture::storeOptions() const {
  tdtest::RunOptions options;
  options.env["TANDREL_MACHINE_DIR"] = machineDir;
  options.env["XDG_CONFIG_HOME"] = configHome;
  return options;
}
