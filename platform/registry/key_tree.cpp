/*
 * Maps registry keys and values onto two SQL tables, keys and key_values. Paths are split into
 * components and followed one parent-to-child lookup at a time, and names are matched by their
 * folded form while the given spelling is stored beside it. Enumeration goes in row id order with
 * a cursor supplied by the caller. No function here begins or commits a transaction, so changes
 * that belong together need one around them.
 */
#include "key_tree.h"

#include <sqlite3.h>

#include "win_text.h"

namespace tdreg {

namespace {

// The key ?1 and every key below it. A literal, so that statements on it are literals too (Statement
// keeps its SQL). Each key has one parent, so the only cycle that a key reached from the top can
// lead into runs through the top (in a crafted hive): the top is never taken as below a key.
#define TDREG_SUBTREE                                                                                 \
  "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id " \
  "WHERE keys.id <> 1) "

// Expects the columns name, type and data in that order; valueAt selects the id first and so reads
// its row itself.
std::optional<StoredValue> valueRow(Statement &s) {
  if (!s.step()) return std::nullopt;
  return StoredValue{s.text(0), static_cast<DWORD>(s.integer(1)), s.blob(2)};
}

}  // namespace

std::vector<std::string> splitPath(const char *subKey, size_t from) {
  std::vector<std::string> parts;
  std::string part;
  for (const char *p = subKey ? subKey : "";; ++p) {
    if (*p == '\\' || *p == '\0') {
      if (!part.empty()) parts.push_back(std::move(part));
      if (from + parts.size() > kMaxKeyDepth) fail(ERROR_INVALID_PARAMETER);
      part.clear();
      if (*p == '\0') return parts;
    } else {
      // Tested before the character is added: a component of exactly kMaxKeyName bytes passes, one
      // byte more fails.
      if (part.size() == kMaxKeyName) fail(ERROR_INVALID_PARAMETER);
      part += *p;
    }
  }
}

std::string valueName(const char *name) {
  std::string text = name ? name : "";
  if (text.size() > kMaxValueName) fail(ERROR_INVALID_PARAMETER);
  return text;
}

std::string foldName(const std::string &name) {
  std::string fold = name;
  CharUpperA(fold.data());
  return fold;
}

// A handle keeps only a row id, and the row may have been deleted since the key was opened.
void requireKey(Connection &c, int64_t id) {
  Statement s(c, "SELECT 1 FROM keys WHERE id = ?1");
  if (!s.bind(1, id).step()) fail(ERROR_KEY_DELETED);
}

std::optional<int64_t> findChild(Connection &c, int64_t parent, const std::string &name) {
  Statement s(c, "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
  if (!s.bind(1, parent).bindText(2, foldName(name)).step()) return std::nullopt;
  return s.integer(0);
}

// An empty path returns from without a query, so the caller has to check that this key still
// exists.
std::optional<int64_t> findKey(Connection &c, int64_t from, const std::vector<std::string> &path) {
  std::optional<int64_t> id = from;
  for (const auto &name : path) {
    id = findChild(c, *id, name);
    if (!id) break;
  }
  return id;
}

int64_t addChild(Connection &c, int64_t parent, const std::string &name, const std::string &keyClass) {
  Statement s(c, "INSERT INTO keys(parent, name, fold, class) VALUES(?1, ?2, ?3, ?4)");
  s.bind(1, parent).bindText(2, name).bindText(3, foldName(name)).bindText(4, keyClass).step();
  // The row id is the connection's latest insert, so it must be read before anything else is
  // inserted on it.
  return sqlite3_last_insert_rowid(c.db());
}

namespace {

// Steps s (its ?1 the parent, ?2 the offset, ?3 the row id to follow) to the row at the index;
// the row id is its first column.
bool stepTo(Statement &s, int64_t parent, DWORD index, EnumCursor &cursor) {
  // After index 4 returned row id 17, index 5 binds offset 0 and looks for id > 17, skipping no
  // rows and staying in place if earlier ones were deleted. A jump to index 9 binds offset 9 and
  // id > -1, counting from the start.
  bool follows = cursor.id >= 0 && cursor.index + 1 == index;
  s.bind(1, parent).bind(2, follows ? 0 : index).bind(3, follows ? cursor.id : -1);
  if (!s.step()) return false;
  cursor = {index, s.integer(0)};
  return true;
}

}  // namespace

std::optional<std::string> childAt(Connection &c, int64_t parent, DWORD index, EnumCursor &cursor) {
  Statement s(c, "SELECT id, name FROM keys WHERE parent = ?1 AND id > ?3 ORDER BY id LIMIT 1 OFFSET ?2");
  if (!stepTo(s, parent, index, cursor)) return std::nullopt;
  return s.text(1);
}

void deleteTree(Connection &c, int64_t id, bool withKey) {
  // Values go first because the subtree is found through the keys table; once the keys were gone,
  // their values could no longer be reached. With withKey false the key itself stays but still
  // loses its values.
  Statement values(c, TDREG_SUBTREE "DELETE FROM key_values WHERE key IN tree");
  values.bind(1, id).step();
  Statement keys(c, TDREG_SUBTREE "DELETE FROM keys WHERE id IN tree AND (?2 OR id <> ?1)");
  keys.bind(1, id).bind(2, withKey).step();
}

std::optional<StoredValue> findValue(Connection &c, int64_t key, const std::string &name) {
  Statement s(c, "SELECT name, type, data FROM key_values WHERE key = ?1 AND fold = ?2");
  s.bind(1, key).bindText(2, foldName(name));
  return valueRow(s);
}

std::optional<StoredValue> valueAt(Connection &c, int64_t key, DWORD index, EnumCursor &cursor) {
  Statement s(c, "SELECT id, name, type, data FROM key_values WHERE key = ?1 AND id > ?3 ORDER BY id LIMIT 1 OFFSET ?2");
  if (!stepTo(s, key, index, cursor)) return std::nullopt;
  return StoredValue{s.text(1), static_cast<DWORD>(s.integer(2)), s.blob(3)};
}

void putValue(Connection &c, int64_t key, const std::string &name, DWORD type, const BYTE *data, DWORD size) {
  Statement s(c,
              "INSERT INTO key_values(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
              "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data");
  // Setting an existing value under another letter case replaces its type and data but keeps the
  // name as first stored.
  s.bind(1, key).bindText(2, name).bindText(3, foldName(name)).bind(4, type).bindBlob(5, data, size).step();
}

bool removeValue(Connection &c, int64_t key, const std::string &name) {
  Statement s(c, "DELETE FROM key_values WHERE key = ?1 AND fold = ?2");
  s.bind(1, key).bindText(2, foldName(name)).step();
  // Counts the rows of the delete just stepped, so no other change may come between.
  return sqlite3_changes(c.db()) > 0;
}

}  // namespace tdreg
