// SPDX-License-Identifier: MIT
#include "key_tree.h"

#include <sqlite3.h>

#include "win_text.h"

namespace hivestore {

namespace {

// The key ?1 and every key below it. A literal, so that statements on it are literals too
// (Statement keeps its SQL). Each key has one parent, so the only cycle that a key reached from the
// top can lead into runs through the top (in a crafted hive): the top is never taken as below a
// key.
#define TDREG_SUBTREE                                                                      \
  "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON " \
  "keys.parent = tree.id "                                                                 \
  "WHERE keys.id <> 1) "

std::optional<StoredValue> ValueRow(Statement &s) {
  if (!s.Step()) return std::nullopt;
  return StoredValue{s.Text(0), static_cast<DWORD>(s.Integer(1)), s.Blob(2)};
}

}  // namespace

std::vector<std::string> SplitPath(const char *subKey, size_t from) {
  std::vector<std::string> parts;
  std::string part;
  for (const char *p = subKey ? subKey : "";; ++p) {
    if (*p == '\\' || *p == '\0') {
      if (!part.empty()) parts.push_back(std::move(part));
      if (from + parts.size() > kMaxKeyDepth) Fail(ERROR_INVALID_PARAMETER);
      part.clear();
      if (*p == '\0') return parts;
    } else {
      if (part.size() == kMaxKeyName) Fail(ERROR_INVALID_PARAMETER);
      part += *p;
    }
  }
}

std::string ValueName(const char *name) {
  std::string text = name ? name : "";
  if (text.size() > kMaxValueName) Fail(ERROR_INVALID_PARAMETER);
  return text;
}

std::string FoldName(const std::string &name) {
  std::string fold = name;
  CharUpperA(fold.data());
  return fold;
}

void RequireKey(Connection &c, int64_t id) {
  Statement s(c, "SELECT 1 FROM keys WHERE id = ?1");
  if (!s.Bind(1, id).Step()) Fail(ERROR_KEY_DELETED);
}

std::optional<int64_t> FindChild(Connection &c, int64_t parent, const std::string &name) {
  Statement s(c, "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
  if (!s.Bind(1, parent).BindText(2, FoldName(name)).Step()) return std::nullopt;
  return s.Integer(0);
}

std::optional<int64_t> FindKey(Connection &c, int64_t from, const std::vector<std::string> &path) {
  std::optional<int64_t> id = from;
  for (const auto &name : path) {
    id = FindChild(c, *id, name);
    if (!id) break;
  }
  return id;
}

int64_t AddChild(Connection &c, int64_t parent, const std::string &name,
                 const std::string &keyClass) {
  Statement s(c, "INSERT INTO keys(parent, name, fold, class) VALUES(?1, ?2, ?3, ?4)");
  s.Bind(1, parent).BindText(2, name).BindText(3, FoldName(name)).BindText(4, keyClass).Step();
  return sqlite3_last_insert_rowid(c.Db());
}

namespace {

// Steps s (its ?1 the parent, ?2 the offset, ?3 the row id to follow) to the row at the index;
// the row id is its first column.
bool StepTo(Statement &s, int64_t parent, DWORD index, EnumCursor &cursor) {
  bool follows = cursor.id >= 0 && cursor.index + 1 == index;
  s.Bind(1, parent).Bind(2, follows ? 0 : index).Bind(3, follows ? cursor.id : -1);
  if (!s.Step()) return false;
  cursor = {index, s.Integer(0)};
  return true;
}

}  // namespace

std::optional<std::string> ChildAt(Connection &c, int64_t parent, DWORD index, EnumCursor &cursor) {
  Statement s(
      c, "SELECT id, name FROM keys WHERE parent = ?1 AND id > ?3 ORDER BY id LIMIT 1 OFFSET ?2");
  if (!StepTo(s, parent, index, cursor)) return std::nullopt;
  return s.Text(1);
}

void DeleteTree(Connection &c, int64_t id, bool withKey) {
  Statement values(c, TDREG_SUBTREE "DELETE FROM key_values WHERE key IN tree");
  values.Bind(1, id).Step();
  Statement keys(c, TDREG_SUBTREE "DELETE FROM keys WHERE id IN tree AND (?2 OR id <> ?1)");
  keys.Bind(1, id).Bind(2, withKey).Step();
}

std::optional<StoredValue> FindValue(Connection &c, int64_t key, const std::string &name) {
  Statement s(c, "SELECT name, type, data FROM key_values WHERE key = ?1 AND fold = ?2");
  s.Bind(1, key).BindText(2, FoldName(name));
  return ValueRow(s);
}

std::optional<StoredValue> ValueAt(Connection &c, int64_t key, DWORD index, EnumCursor &cursor) {
  Statement s(c,
              "SELECT id, name, type, data FROM key_values WHERE key = ?1 AND id > ?3 ORDER BY id "
              "LIMIT 1 OFFSET ?2");
  if (!StepTo(s, key, index, cursor)) return std::nullopt;
  return StoredValue{s.Text(1), static_cast<DWORD>(s.Integer(2)), s.Blob(3)};
}

// A value of this size or more goes in as zeros and is then written in place, so that SQLite
// builds no record that holds a second copy of it.
constexpr DWORD kWrittenInPlace = DWORD(1) << 20;

void PutValue(Connection &c, int64_t key, const std::string &name, DWORD type, const BYTE *data,
              DWORD size) {
  const bool inPlace = size >= kWrittenInPlace;
  const std::string fold = FoldName(name);
  {
    Statement s(c,
                "INSERT INTO key_values(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data");
    s.Bind(1, key).BindText(2, name).BindText(3, fold).Bind(4, type);
    if (inPlace) {
      s.BindZeros(5, size);
    } else {
      s.BindBlob(5, data, size);
    }
    s.Step();
  }
  if (!inPlace) return;
  // The row is looked up apart: a RETURNING clause on the write doubled the cost of every value.
  int64_t row;
  {
    Statement s(c, "SELECT id FROM key_values WHERE key = ?1 AND fold = ?2");
    s.Bind(1, key).BindText(2, fold).Step();
    row = s.Integer(0);
  }
  c.WriteBlob("key_values", "data", row, data, size);
}

bool RemoveValue(Connection &c, int64_t key, const std::string &name) {
  Statement s(c, "DELETE FROM key_values WHERE key = ?1 AND fold = ?2");
  s.Bind(1, key).BindText(2, FoldName(name)).Step();
  return sqlite3_changes(c.Db()) > 0;
}

}  // namespace hivestore
