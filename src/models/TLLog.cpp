// Appends log lines with one open(O_APPEND|O_CREAT) and one write each, so an existing log is
// never truncated or replaced, whatever fails.
#include "models/TLLog.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>

#include <glib.h>

#include "platform/NumText.hpp"
#include "platform/Paths.hpp"
#include "platform/Spawn.hpp"
#include "platform/Utf8.hpp"

namespace tv::TLLog {

namespace {

std::string padded(std::int64_t v, std::size_t width) {
  std::string s = num::toText(v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

void appendAll(int fd, const std::string& line) {
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string path() { return paths::dataDir() + "/ui.log"; }

std::string stamp(Date d) {
  // A cookie's expiry or another outside time may be any double; one beyond the 64-bit range must
  // not reach the conversion.
  GDateTime* dt = std::isfinite(d) && std::fabs(d) < 1e15
                      ? g_date_time_new_from_unix_utc(static_cast<gint64>(std::floor(d)))
                      : nullptr;
  if (!dt) return "1970-01-01T00:00:00Z";
  std::string out = padded(g_date_time_get_year(dt), 4) + "-" + padded(g_date_time_get_month(dt), 2) + "-" +
                    padded(g_date_time_get_day_of_month(dt), 2) + "T" + padded(g_date_time_get_hour(dt), 2) + ":" +
                    padded(g_date_time_get_minute(dt), 2) + ":" + padded(g_date_time_get_second(dt), 2) + "Z";
  g_date_time_unref(dt);
  return out;
}

void note(std::string_view message) {
  const std::string line = stamp(dateNow()) + " " + utf8::makeValid(message) + "\n";
  const int fd = ::open(path().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  appendAll(fd, line);
  ::close(fd);
}

void captureTaskErrors() {
  setTaskErrorSink([](const std::string& line) { note(line); });
}

}  // namespace tv::TLLog
