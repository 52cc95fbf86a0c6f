#include "hive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "scoped_handle.h"
#include "sqlite_db.h"

namespace tdreg {

namespace {

constexpr const char kSchema[] = R"(
CREATE TABLE keys(
  id INTEGER PRIMARY KEY AUTOINCREMENT,  -- never reused, so a handle to a deleted key stays dead
  parent INTEGER REFERENCES keys(id),
  name TEXT NOT NULL,
  fold TEXT NOT NULL,                    -- the name as names compare (FoldName)
  class TEXT NOT NULL,
  UNIQUE(parent, fold));
CREATE TABLE key_values(
  id INTEGER PRIMARY KEY,                -- creation order; a replaced value keeps its row
  key INTEGER NOT NULL REFERENCES keys(id),
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(key, fold));
-- Enumeration walks a key's rows in creation order.
CREATE INDEX keys_by_parent ON keys(parent, id);
CREATE INDEX values_by_key ON key_values(key, id);
INSERT INTO keys(id, parent, name, fold, class) VALUES(1, NULL, '', '', '');
)";

uint32_t BigEndian(const unsigned char *p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The file is as long as its header says: a hive cut short is told without reading it. The size
// field counts only when the header marks it valid (as every writer since 2010 does).
bool SizeMatches(const unsigned char *header, off_t fileSize) {
  if (BigEndian(header + 24) != BigEndian(header + 92)) return true;
  uint32_t pageSize = uint32_t(header[16]) << 8 | header[17];
  if (pageSize == 1) pageSize = 65536;
  return off_t(BigEndian(header + 28)) * pageSize == fileSize;
}

// A temporary file that is removed again when it goes out of scope.
class TempFile {
 public:
  explicit TempFile(const HivePlace &place) : path_(place.file + ".XXXXXX") {
    ScopedFd fd(mkostemp(path_.data(), O_CLOEXEC));
    if (fd.Get() < 0) Fail(FromErrno(errno));
    created_ = true;
    if (fchmod(fd.Get(), place.fileMode) != 0) Fail(FromErrno(errno));
  }
  ~TempFile() {
    if (created_) unlink(path_.c_str());
  }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;
  const std::string &Path() const { return path_; }

 private:
  std::string path_;
  bool created_ = false;
};

// Creates each missing directory of dir with the given mode, whatever the umask.
void MakeDirs(const std::string &dir, mode_t mode) {
  for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
    std::string part = dir.substr(0, end);
    if (mkdir(part.c_str(), mode) == 0) {
      if (chmod(part.c_str(), mode) != 0) Fail(FromErrno(errno));
    } else if (errno != EEXIST) {
      Fail(FromErrno(errno));
    }
    if (end == std::string::npos) return;
  }
}

void WriteSchema(const std::string &file) {
  Connection c(file, Connection::Use::kChange);
  c.Exec("BEGIN");
  c.Exec(kSchema);
  c.Exec(("PRAGMA application_id=" + std::to_string(kHiveApplicationId)).c_str());
  c.Exec(("PRAGMA user_version=" + std::to_string(kHiveSchemaVersion)).c_str());
  c.Exec("COMMIT");
}

}  // namespace

struct stat CheckHiveHeader(const std::string &file) {
  unsigned char header[100];
  ScopedFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) Fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
  struct stat st;
  if (fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) Fail(ERROR_BADDB);
  if (pread(fd.Get(), header, sizeof header, 0) != static_cast<ssize_t>(sizeof header))
    Fail(ERROR_BADDB);
  bool ours = std::memcmp(header, "SQLite format 3", 16) == 0 && header[18] == 1 &&
              header[19] == 1 &&  // rollback journal, not WAL
              BigEndian(header + 60) == kHiveSchemaVersion &&
              BigEndian(header + 68) == kHiveApplicationId && SizeMatches(header, st.st_size);
  if (!ours) Fail(ERROR_BADDB);
  return st;
}

void CreateHive(const HivePlace &place) {
  MakeDirs(place.dir, place.dirMode);
  TempFile temp(place);
  WriteSchema(temp.Path());
  SyncFile(temp.Path());
  if (link(temp.Path().c_str(), place.file.c_str()) != 0 && errno != EEXIST) Fail(FromErrno(errno));
  SyncDir(place.dir);
}

void SyncFile(const std::string &file) {
  ScopedFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0 || fsync(fd.Get()) != 0) Fail(FromErrno(errno));
}

// A new name must survive a crash as well as the file's content.
void SyncDir(const std::string &dir) {
  ScopedFd fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) fsync(fd.Get());
}

}  // namespace tdreg
