// SPDX-License-Identifier: MIT
#include "commands.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

#include "choice_lookup.h"
#include "regedit4_parse.h"
#include "registry_io.h"
#include "store_keys.h"

namespace tdreg_tool {

namespace {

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
    case ERROR_NOT_ENOUGH_MEMORY:
      return "out of memory";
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
  return rc == ERROR_FILE_NOT_FOUND ? kStatusMissing : kStatusFailed;
}

int FailedValue(const KeyName &key, const std::string &name, LONG rc) {
  if (rc != ERROR_FILE_NOT_FOUND) return Failed(key, rc);
  Report(FullName(key) + ": no such value " + (name.empty() ? "@" : tdreg_tool::Quoted(name)));
  return kStatusMissing;
}

// exportTree's result for a name that the text format cannot carry.
constexpr LONG kUnexportableName = -1;

// Writes a piece of the export; the first write that fails ends the export with that write's
// own error, before any later call can change errno.
void Emit(std::ostream &out, const std::string &text) {
  out << text;
  if (!out) throw OutputFailed{errno ? errno : EIO};
}

// Writes the key's section and those of all keys below it, depth first in creation order, each
// value as it is read, so that a key of a million values is never held whole. A subkey with an
// empty name (only a damaged hive holds one) would open the key itself again.
LONG ExportTree(HKEY key, const KeyName &name, std::ostream &out, KeyName &failedKey) {
  failedKey = name;
  auto keyLine = Regedit4KeyLine(FullName(name));
  if (!keyLine) return kUnexportableName;
  Emit(out, *keyLine);
  LONG rc;
  NamedValue value;
  for (DWORD i = 0; (rc = ValueAt(key, i, value)) == ERROR_SUCCESS; ++i) {
    auto line = Regedit4ValueLine(value.first, value.second);
    if (!line) return kUnexportableName;
    Emit(out, *line);
  }
  if (rc != ERROR_NO_MORE_ITEMS) return rc;
  Emit(out, "\n");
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
    if (!std::exchange(started, true)) Emit(std::cout, kRegedit4Header);
    KeyName failedKey = key;
    rc = ExportTree(k.Get(), key, std::cout, failedKey);
    if (rc == kUnexportableName) {
      Report(FullName(failedKey) + ": a name with a line break cannot be exported");
      return 1;
    }
    if (rc != ERROR_SUCCESS) return Failed(failedKey, rc);
  }
  if (!started) Emit(std::cout, kRegedit4Header);
  return 0;
}

// The largest import that is read; a store holds far less.
constexpr size_t kMaxImportMiB = 64;

// A section: the key is created and held for its values, or deleted with all below it.
LONG ApplyKey(const RegKeyChange &change, ScopedKey &key) {
  key.Reset();
  if (change.remove) {
    LONG rc = RegDeleteTreeA(change.key.root, change.key.path.c_str());
    return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
  }
  return CreateKey(change.key, KEY_WRITE, key);
}

LONG ApplyValue(HKEY key, const RegValueChange &change) {
  if (!change.remove) return WriteValue(key, change.name, change.value);
  LONG rc = RegDeleteValueA(key, change.name.c_str());
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

int FailedAt(const std::string &file, size_t line, const KeyName &key, LONG rc) {
  Report(file + ":" + std::to_string(line) + ": " + FullName(key) + ": " + Describe(rc));
  return 1;
}

// Opens the file of an import, or says why it cannot be read: only a regular file is read.
std::string OpenImport(const std::string &file, std::ifstream &in) {
  std::error_code error;
  auto status = std::filesystem::status(file, error);
  if (error) return error.message();
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  in.open(file, std::ios::binary);
  return in ? "" : "it cannot be opened";
}

// A command's batch: its changes go in place only through Commit; any other way out of the
// command, an exception included, throws them away.
class Batch {
 public:
  Batch() = default;
  Batch(const Batch &) = delete;
  Batch &operator=(const Batch &) = delete;
  ~Batch() {
    if (open_) TDRegEndBatch(FALSE);
  }
  LONG Begin() {
    LONG rc = TDRegBeginBatch();
    open_ = rc == ERROR_SUCCESS;
    return rc;
  }
  LONG Commit() {
    open_ = false;
    return TDRegEndBatch(TRUE);
  }

 private:
  bool open_ = false;
};

}  // namespace

int SetCommand(const KeyName &key, const std::string &name, const Value &value) {
  // The keys it creates and the value are one change: all of it, or nothing.
  Batch batch;
  LONG rc = batch.Begin();
  if (rc == ERROR_SUCCESS) {
    ScopedKey k;
    rc = CreateKey(key, KEY_WRITE, k);
    if (rc == ERROR_SUCCESS) rc = WriteValue(k.Get(), name, value);
  }
  if (rc == ERROR_SUCCESS) rc = batch.Commit();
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

int ChoiceCommand(const std::string &extension, int type) {
  char szValueName[32];
  snprintf(szValueName, sizeof szValueName, TANDREL_APP_VALUE_FORMAT, type);
  char szCommand[TANDREL_COMMAND_SIZE];
  ChoiceLookup lookup = LookUpChoice(extension.c_str(), szValueName, szCommand, sizeof szCommand);
  if (lookup.hFrom != NULL) {
    std::cout << szCommand << '\n';
    return 0;
  }
  // The key of the read that ended the lookup: everyone's default where it was to serve.
  HKEY hRoot = lookup.own.Missing() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  KeyName key{hRoot, ExtensionKeyPath(hRoot, extension.c_str())};
  LONG rc = lookup.Result();
  if (rc == ERROR_FILE_NOT_FOUND) {
    Report("no program chosen for " + extension + " type " + std::to_string(type));
    return kStatusMissing;
  }
  return FailedValue(key, szValueName, rc);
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
  // One snapshot: each hive is read from the one file in place when the export first reads it;
  // the batch changes nothing, so it ends without a commit.
  Batch batch;
  batch.Begin();
  return ExportHives(keys);
}

int ImportCommand(const std::string &file) {
  std::ifstream opened;
  if (file != "-") {
    if (std::string problem = OpenImport(file, opened); !problem.empty()) {
      Report("cannot read " + file + ": " + problem);
      return 1;
    }
  }
  // Read and applied a line at a time, in one batch: all of it, or nothing; each hive changes
  // once, at the end.
  Regedit4Reader reader(file == "-" ? std::cin : opened, kMaxImportMiB);
  Batch batch;
  if (LONG rc = batch.Begin(); rc != ERROR_SUCCESS) {
    Report(file + ": " + Describe(rc));
    return 1;
  }
  ScopedKey key;
  for (;;) {
    switch (reader.Next()) {
      case Regedit4Reader::Item::kKey:
        if (LONG rc = ApplyKey(reader.Key(), key); rc != ERROR_SUCCESS)
          return FailedAt(file, reader.Key().line, reader.Key().key, rc);
        break;
      case Regedit4Reader::Item::kValue:
        if (LONG rc = ApplyValue(key.Get(), reader.Value()); rc != ERROR_SUCCESS)
          return FailedAt(file, reader.Value().line, reader.Key().key, rc);
        break;
      case Regedit4Reader::Item::kMalformed:
        Report(file + ":" + std::to_string(reader.ProblemLine()) + ": " + reader.Problem());
        return 1;
      case Regedit4Reader::Item::kUnreadable:
        Report("cannot read " + file + ": " + reader.Problem());
        return 1;
      case Regedit4Reader::Item::kEnd:
        key.Reset();
        if (LONG rc = batch.Commit(); rc != ERROR_SUCCESS) {
          Report(file + ": " + Describe(rc));
          return 1;
        }
        return 0;
    }
  }
}

}  // namespace tdreg_tool
