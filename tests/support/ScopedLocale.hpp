// Switches the whole process to a locale for one test and back at the end, as GTK does at start-up.
#pragma once

#include <clocale>
#include <string>

namespace tv::test {

class ScopedLocale {
public:
  explicit ScopedLocale(const char* name) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    saved_ = old ? old : "C";
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the machine has no such locale (scripts/install-deps generates the ones tests use).
  bool active() const { return active_; }

private:
  std::string saved_;
  bool active_ = false;
};

}  // namespace tv::test
