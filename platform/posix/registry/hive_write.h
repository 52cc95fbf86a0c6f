// Changing a hive: the change is made in a private copy, which is then put in place whole, so a
// reader never meets a journal or a half-written file and takes no lock that could hold a writer.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>

#include "scoped_handle.h"
#include "sqlite_db.h"

namespace tdreg {

class HiveWrite {
 public:
  // Waits (up to 5 s, then ERROR_BUSY) for the hive's writer lock, checks the whole hive
  // (ERROR_BADDB when damaged) and copies it to <hive>.new, where the change is made.
  explicit HiveWrite(const std::string &file);
  // Without Install(), the copy is removed and the hive stays as it was.
  ~HiveWrite() = default;
  HiveWrite(const HiveWrite &) = delete;
  HiveWrite &operator=(const HiveWrite &) = delete;

  Connection &Db() { return *db_; }
  // Commits into the copy and syncs it to the disk.
  void Prepare();
  // Renames the prepared copy over the hive, with the hive's mode (and, for root, its owner).
  void Install();

 private:
  // The copy, opened and locked with flock (only its owner may open it); removed again unless it
  // went into place. Made only once the lock is held, so it never removes another writer's copy.
  struct LockedCopy {
    explicit LockedCopy(std::string path);
    ~LockedCopy();
    std::string path;
    ScopedFd fd;
    bool installed = false;
  };

  std::string file_;
  LockedCopy copy_;
  struct stat original_ {};
  std::unique_ptr<Connection> db_;
};

}  // namespace tdreg
