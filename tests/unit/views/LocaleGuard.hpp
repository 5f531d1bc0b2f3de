// Switches the process locale for one test and restores the previous one when it ends.
#pragma once

#include <clocale>
#include <string>

class LocaleGuard {
public:
  explicit LocaleGuard(const char* name) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    saved_ = old ? old : "C";
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

  // False when the locale is not generated on this machine; the test then skips.
  bool active() const { return active_; }

private:
  std::string saved_;
  bool active_ = false;
};
