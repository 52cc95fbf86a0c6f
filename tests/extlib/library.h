// One built extension library, loaded by its full path for the life of a test.
#pragma once

#include <string>

#include "tddll.h"

class Library {
 public:
  explicit Library(const std::string &name);  // tddlldoc, tddlljpg or tddllpic
  ~Library();
  Library(const Library &) = delete;
  Library &operator=(const Library &) = delete;

  static std::string pathOf(const std::string &name);

  bool loaded() const { return getAppType != nullptr; }

  TDDLLGETVERSION getVersion = nullptr;
  TDDLLGETAPPCOUNT getAppCount = nullptr;
  TDDLLGETAPPINFO getAppInfo = nullptr;
  TDDLLGETAPPTYPE getAppType = nullptr;

 private:
  void *handle_ = nullptr;
};

inline const char *const kLibraries[] = {"tddlldoc", "tddlljpg", "tddllpic"};
