// SPDX-License-Identifier: MIT
// Changing a hive: the change is made in a private copy in memory, written to a new file that no
// one else can have made or hold, which then replaces the hive whole; a reader never meets a
// journal or a half-written file and takes no lock that could hold a writer.
#pragma once

#include <memory>
#include <string>

#include "hive_lock.h"
#include "hive_place.h"
#include "scoped_fd.h"
#include "sqlite_db.h"

namespace hivestore {

class HiveWrite {
 public:
  // Holds the hive's writer lock (the one given, else its own) and reads the hive whole into the
  // copy, migrating an older schema; a missing hive starts as an empty one.
  HiveWrite(const HivePlace &place, std::unique_ptr<HiveLock> lock);
  // Without Install(), nothing of the change stays on the disk (but a named new file of a writer
  // killed on a file system without unnamed files).
  ~HiveWrite();
  HiveWrite(const HiveWrite &) = delete;
  HiveWrite &operator=(const HiveWrite &) = delete;

  Connection &Db() { return *db_; }
  // Commits, checks every page of the copy, and writes it to a new unnamed file in the hive's
  // folder (where the file system has none, one made with O_EXCL under a name no one can guess)
  // with the hive's owner and mode, synced to the disk; a copy that holds what the hive in place
  // holds is not written.
  void Prepare();
  // Puts the new file in place of the hive (or, for a new hive, links it there) and syncs the
  // folder; ERROR_... of the folder's sync comes after the change is in place.
  void Install();

 private:
  std::unique_ptr<HiveLock> lock_;
  bool existed_ = false;
  bool unchanged_ = false;
  std::unique_ptr<Connection> db_;
  ScopedFd new_;
  std::string named_;  // the new file's name in the folder, while it has one
};

}  // namespace hivestore
