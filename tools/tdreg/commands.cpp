#include "commands.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

#include "regedit4_parse.h"
#include "registry_io.h"

namespace tdreg_tool {

namespace {

// The largest import that is read; a store holds far less.
constexpr size_t kMaxImportBytes = size_t(64) << 20;

// The registry's own text for a result code, or "" where none fits.
std::string CodeText(LONG rc) {
  switch (rc) {
    case ERROR_ACCESS_DENIED:
      return "access denied";
    case ERROR_BADDB:
      return "the hive file is damaged or not a hive";
    case ERROR_UNKNOWN_REVISION:
      return "the hive was made by a newer version of Tandrel";
    case ERROR_BUSY:
      return "the hive stayed busy";
    case ERROR_DISK_FULL:
      return "the disk is full";
    case ERROR_PATH_NOT_FOUND:
      return "the hive's directory cannot be made (is HOME set?)";
    case ERROR_BAD_PATHNAME:
      return "TANDREL_MACHINE_DIR or HOME is not an absolute path";
    case ERROR_INVALID_PARAMETER:
      return "a name is longer, or a key deeper, than the registry allows";
    case ERROR_KEY_DELETED:
      return "the key was deleted meanwhile";
    case ERROR_FILE_NOT_FOUND:
      return "no such key";
    default:
      return "";
  }
}

// What failed: the layer's account of a failed system call or a refused file, after the code's
// own text where one fits ("the disk is full"), else alone ("fsync /etc/tandrel: input/output
// error"); the code's text, or its number, when the layer has nothing to add.
std::string Describe(LONG rc) {
  std::string failure = TDRegLastFailureText();
  std::string text = CodeText(rc);
  if (failure.empty()) return text.empty() ? "registry error " + std::to_string(rc) : text;
  bool fits = rc == ERROR_ACCESS_DENIED || rc == ERROR_DISK_FULL || rc == ERROR_BADDB;
  return fits ? text + " (" + failure + ")" : failure;
}

int Failed(const KeyName &key, LONG rc) {
  Report(FullName(key) + ": " + Describe(rc));
  return 1;
}

int FailedValue(const KeyName &key, const std::string &name, LONG rc) {
  if (rc != ERROR_FILE_NOT_FOUND) return Failed(key, rc);
  Report(FullName(key) + ": no such value " + (name.empty() ? "@" : tdreg_tool::Quoted(name)));
  return 1;
}

// exportTree's result for a name that the text format cannot carry.
constexpr LONG kUnexportableName = -1;

// Writes the key's section and those of all keys below it, depth first in creation order. A
// subkey with an empty name (only a damaged hive holds one) would open the key itself again.
LONG ExportTree(HKEY key, const KeyName &name, std::ostream &out, KeyName &failedKey) {
  std::vector<NamedValue> values;
  LONG rc;
  for (DWORD i = 0;; ++i) {
    NamedValue value;
    if ((rc = ValueAt(key, i, value)) != ERROR_SUCCESS) break;
    values.push_back(std::move(value));
  }
  failedKey = name;
  if (rc != ERROR_NO_MORE_ITEMS) return rc;
  auto section = Regedit4Section(FullName(name), values);
  if (!section) return kUnexportableName;
  out << *section;
  for (DWORD i = 0;; ++i) {
    std::string child;
    if ((rc = SubkeyAt(key, i, child)) != ERROR_SUCCESS)
      return rc == ERROR_NO_MORE_ITEMS ? ERROR_SUCCESS : rc;
    KeyName childName{name.root, name.path.empty() ? child : name.path + "\\" + child};
    if (child.empty()) {
      failedKey = childName;
      return ERROR_BADDB;
    }
    ScopedKey sub;
    if ((rc = OpenKey(key, child, KEY_READ, sub)) != ERROR_SUCCESS) {
      failedKey = childName;
      return rc;
    }
    if ((rc = ExportTree(sub.Get(), childName, out, failedKey)) != ERROR_SUCCESS) return rc;
  }
}

// The export's text of every key asked for (without keys, both hives, leaving out one that does
// not exist), written as it is read.
int ExportHives(const std::vector<KeyName> &keys) {
  const bool wholeHives = keys.empty();
  const std::vector<KeyName> all =
      wholeHives ? std::vector<KeyName>{{HKEY_LOCAL_MACHINE, ""}, {HKEY_CURRENT_USER, ""}} : keys;
  bool started = false;
  for (const auto &key : all) {
    ScopedKey k;
    LONG rc = OpenKey(key, KEY_READ, k);
    if (rc == ERROR_FILE_NOT_FOUND && wholeHives) continue;
    if (rc != ERROR_SUCCESS) return Failed(key, rc);
    if (!std::exchange(started, true)) std::cout << kRegedit4Header;
    KeyName failedKey = key;
    rc = ExportTree(k.Get(), key, std::cout, failedKey);
    if (rc == kUnexportableName) {
      Report(FullName(failedKey) + ": a name with a line break cannot be exported");
      return 1;
    }
    if (rc != ERROR_SUCCESS) return Failed(failedKey, rc);
  }
  if (!started) std::cout << kRegedit4Header;
  return 0;
}

// Applies one section; line comes out as the line of the change that failed.
LONG ApplyKey(const RegKeyChange &change, size_t &line) {
  line = change.line;
  if (change.remove) {
    LONG rc = RegDeleteTreeA(change.key.root, change.key.path.c_str());
    return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
  }
  ScopedKey key;
  LONG rc = CreateKey(change.key, KEY_WRITE, key);
  for (auto v = change.values.begin(); rc == ERROR_SUCCESS && v != change.values.end(); ++v) {
    rc = v->remove ? RegDeleteValueA(key.Get(), v->name.c_str())
                   : WriteValue(key.Get(), v->name, v->value);
    if (rc == ERROR_FILE_NOT_FOUND && v->remove) rc = ERROR_SUCCESS;
    line = v->line;
  }
  return rc;
}

constexpr char kTooLarge[] = "larger than 64 MiB";

// Reads at most kMaxImportBytes, in pieces, so that only what is there takes memory; an empty
// result means success.
std::string ReadLimited(std::istream &in, std::string &text) {
  char piece[1 << 16];
  while (text.size() <= kMaxImportBytes && in.read(piece, sizeof piece).gcount() > 0)
    text.append(piece, static_cast<size_t>(in.gcount()));
  if (in.bad()) return "a read failed";
  return text.size() > kMaxImportBytes ? kTooLarge : "";
}

// The text of an import, or why there is none: only a regular file (or standard input) is read.
std::string ReadAll(const std::string &file, std::string &text) {
  if (file == "-") return ReadLimited(std::cin, text);
  std::error_code error;
  auto status = std::filesystem::status(file, error);
  if (error) return error.message();
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  if (std::filesystem::file_size(file, error) > kMaxImportBytes) return kTooLarge;
  std::ifstream in(file, std::ios::binary);
  if (!in) return "it cannot be opened";
  return ReadLimited(in, text);
}

}  // namespace

void Report(const std::string &what) { std::cerr << "tdreg: " << what << std::endl; }

int SetCommand(const KeyName &key, const std::string &name, const Value &value) {
  // The keys it creates and the value are one change: all of it, or nothing.
  LONG rc = TDRegBeginBatch();
  if (rc == ERROR_SUCCESS) {
    ScopedKey k;
    rc = CreateKey(key, KEY_WRITE, k);
    if (rc == ERROR_SUCCESS) rc = WriteValue(k.Get(), name, value);
  }
  if (rc != ERROR_SUCCESS) {
    TDRegEndBatch(FALSE);
    return Failed(key, rc);
  }
  rc = TDRegEndBatch(TRUE);
  return rc == ERROR_SUCCESS ? 0 : Failed(key, rc);
}

int GetCommand(const KeyName &key, const std::string &name) {
  ScopedKey k;
  if (LONG rc = OpenKey(key, KEY_READ, k); rc != ERROR_SUCCESS) return Failed(key, rc);
  Value value;
  if (LONG rc = ReadValue(k.Get(), name, value); rc != ERROR_SUCCESS)
    return FailedValue(key, name, rc);
  std::cout << ShowValue(value) << '\n';
  return 0;
}

int ListCommand(const KeyName &key) {
  ScopedKey k;
  if (LONG rc = OpenKey(key, KEY_READ, k); rc != ERROR_SUCCESS) return Failed(key, rc);
  std::string out;
  for (DWORD i = 0;; ++i) {
    NamedValue value;
    LONG rc = ValueAt(k.Get(), i, value);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) return Failed(key, rc);
    out += value.first + '\n';
  }
  std::cout << out;
  return 0;
}

int DeleteCommand(const KeyName &key, const std::optional<std::string> &name) {
  if (!name) {
    LONG rc = RegDeleteTreeA(key.root, key.path.c_str());
    return rc == ERROR_SUCCESS ? 0 : Failed(key, rc);
  }
  ScopedKey k;
  if (LONG rc = OpenKey(key, KEY_WRITE, k); rc != ERROR_SUCCESS) return Failed(key, rc);
  LONG rc = RegDeleteValueA(k.Get(), name->c_str());
  return rc == ERROR_SUCCESS ? 0 : FailedValue(key, *name, rc);
}

int ExportCommand(const std::vector<KeyName> &keys) {
  // One snapshot: each hive is read from the one file in place when the export first reads it.
  TDRegBeginBatch();
  int status = ExportHives(keys);
  TDRegEndBatch(FALSE);
  return status;
}

int ImportCommand(const std::string &file) {
  std::string text;
  if (std::string problem = ReadAll(file, text); !problem.empty()) {
    Report("cannot read " + file + ": " + problem);
    return 1;
  }
  Regedit4 changes = ParseRegedit4(text);
  if (!changes.error.empty()) {
    Report(file + ":" + std::to_string(changes.errorLine) + ": " + changes.error);
    return 1;
  }
  // All of it, or nothing: each hive changes once, at the end.
  if (LONG rc = TDRegBeginBatch(); rc != ERROR_SUCCESS) {
    Report(file + ": " + Describe(rc));
    return 1;
  }
  for (const auto &change : changes.keys) {
    size_t line = 0;
    if (LONG rc = ApplyKey(change, line); rc != ERROR_SUCCESS) {
      TDRegEndBatch(FALSE);
      Report(file + ":" + std::to_string(line) + ": " + FullName(change.key) + ": " + Describe(rc));
      return 1;
    }
  }
  if (LONG rc = TDRegEndBatch(TRUE); rc != ERROR_SUCCESS) {
    Report(file + ": " + Describe(rc));
    return 1;
  }
  return 0;
}

}  // namespace tdreg_tool
