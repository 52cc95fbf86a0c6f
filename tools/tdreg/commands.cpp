#include "commands.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "regedit4_parse.h"
#include "registry_io.h"

namespace tdreg_tool {

namespace {

std::string describe(LONG rc) {
  switch (rc) {
    case ERROR_ACCESS_DENIED:
      return "access denied";
    case ERROR_BADDB:
      return "the hive file is damaged or not a hive";
    case ERROR_BUSY:
      return "the hive stayed busy";
    case ERROR_DISK_FULL:
      return "the disk is full";
    case ERROR_PATH_NOT_FOUND:
      return "the hive's directory cannot be made (is HOME set?)";
    case ERROR_KEY_DELETED:
      return "the key was deleted meanwhile";
    case ERROR_FILE_NOT_FOUND:
      return "no such key";
    default:
      return "registry error " + std::to_string(rc);
  }
}

int failed(const KeyName &key, LONG rc) {
  report(fullName(key) + ": " + describe(rc));
  return 1;
}

int failedValue(const KeyName &key, const std::string &name, LONG rc) {
  if (rc != ERROR_FILE_NOT_FOUND) return failed(key, rc);
  report(fullName(key) + ": no such value " + (name.empty() ? "@" : quoted(name)));
  return 1;
}

// exportTree's result for a name that the text format cannot carry.
constexpr LONG kUnexportableName = -1;

// Appends the key's section and those of all keys below it, depth first in creation order.
LONG exportTree(HKEY key, const KeyName &name, std::string &out, KeyName &failedKey) {
  std::vector<NamedValue> values;
  LONG rc;
  for (DWORD i = 0;; ++i) {
    NamedValue value;
    if ((rc = valueAt(key, i, value)) != ERROR_SUCCESS) break;
    values.push_back(std::move(value));
  }
  failedKey = name;
  if (rc != ERROR_NO_MORE_ITEMS) return rc;
  auto section = regedit4Section(fullName(name), values);
  if (!section) return kUnexportableName;
  out += *section;
  for (DWORD i = 0;; ++i) {
    std::string child;
    if ((rc = subkeyAt(key, i, child)) != ERROR_SUCCESS) return rc == ERROR_NO_MORE_ITEMS ? ERROR_SUCCESS : rc;
    KeyName childName{name.root, name.path.empty() ? child : name.path + "\\" + child};
    OpenKey sub;
    if ((rc = sub.open(key, child, KEY_READ)) != ERROR_SUCCESS) {
      failedKey = childName;
      return rc;
    }
    if ((rc = exportTree(sub.get(), childName, out, failedKey)) != ERROR_SUCCESS) return rc;
  }
}

// Applies one section; line comes out as the line of the change that failed.
LONG applyKey(const RegKeyChange &change, size_t &line) {
  line = change.line;
  if (change.remove) {
    LONG rc = RegDeleteTreeA(change.key.root, change.key.path.c_str());
    return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
  }
  OpenKey key;
  LONG rc = key.create(change.key, KEY_WRITE);
  for (auto v = change.values.begin(); rc == ERROR_SUCCESS && v != change.values.end(); ++v) {
    rc = v->remove ? RegDeleteValueA(key.get(), v->name.c_str()) : writeValue(key.get(), v->name, v->value);
    if (rc == ERROR_FILE_NOT_FOUND && v->remove) rc = ERROR_SUCCESS;
    line = v->line;
  }
  return rc;
}

bool readAll(const std::string &file, std::string &text) {
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
    return !std::cin.bad();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

}  // namespace

void report(const std::string &what) { std::cerr << "tdreg: " << what << std::endl; }

int setCommand(const KeyName &key, const std::string &name, const Value &value) {
  OpenKey k;
  LONG rc = k.create(key, KEY_WRITE);
  if (rc == ERROR_SUCCESS) rc = writeValue(k.get(), name, value);
  return rc == ERROR_SUCCESS ? 0 : failed(key, rc);
}

int getCommand(const KeyName &key, const std::string &name) {
  OpenKey k;
  if (LONG rc = k.open(key, KEY_READ); rc != ERROR_SUCCESS) return failed(key, rc);
  Value value;
  if (LONG rc = readValue(k.get(), name, value); rc != ERROR_SUCCESS) return failedValue(key, name, rc);
  std::cout << showValue(value) << '\n';
  return 0;
}

int listCommand(const KeyName &key) {
  OpenKey k;
  if (LONG rc = k.open(key, KEY_READ); rc != ERROR_SUCCESS) return failed(key, rc);
  std::string out;
  for (DWORD i = 0;; ++i) {
    NamedValue value;
    LONG rc = valueAt(k.get(), i, value);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) return failed(key, rc);
    out += value.first + '\n';
  }
  std::cout << out;
  return 0;
}

int deleteCommand(const KeyName &key, const std::optional<std::string> &name) {
  if (!name) {
    LONG rc = RegDeleteTreeA(key.root, key.path.c_str());
    return rc == ERROR_SUCCESS ? 0 : failed(key, rc);
  }
  OpenKey k;
  if (LONG rc = k.open(key, KEY_WRITE); rc != ERROR_SUCCESS) return failed(key, rc);
  LONG rc = RegDeleteValueA(k.get(), name->c_str());
  return rc == ERROR_SUCCESS ? 0 : failedValue(key, *name, rc);
}

int exportCommand(const std::vector<KeyName> &keys) {
  const bool wholeHives = keys.empty();
  const std::vector<KeyName> all =
      wholeHives ? std::vector<KeyName>{{HKEY_LOCAL_MACHINE, ""}, {HKEY_CURRENT_USER, ""}} : keys;
  std::string out = kRegedit4Header;
  for (const auto &key : all) {
    OpenKey k;
    LONG rc = k.open(key, KEY_READ);
    if (rc == ERROR_FILE_NOT_FOUND && wholeHives) continue;
    if (rc != ERROR_SUCCESS) return failed(key, rc);
    KeyName failedKey = key;
    rc = exportTree(k.get(), key, out, failedKey);
    if (rc == kUnexportableName) {
      report(fullName(failedKey) + ": a name with a line break cannot be exported");
      return 1;
    }
    if (rc != ERROR_SUCCESS) return failed(failedKey, rc);
  }
  std::cout << out;
  return 0;
}

int importCommand(const std::string &file) {
  std::string text;
  if (!readAll(file, text)) {
    report("cannot read " + file);
    return 1;
  }
  Regedit4 changes = parseRegedit4(text);
  if (!changes.error.empty()) {
    report(file + ":" + std::to_string(changes.errorLine) + ": " + changes.error);
    return 1;
  }
  for (const auto &change : changes.keys) {
    size_t line = 0;
    if (LONG rc = applyKey(change, line); rc != ERROR_SUCCESS) {
      report(file + ":" + std::to_string(line) + ": " + fullName(change.key) + ": " + describe(rc));
      return 1;
    }
  }
  return 0;
}

}  // namespace tdreg_tool
