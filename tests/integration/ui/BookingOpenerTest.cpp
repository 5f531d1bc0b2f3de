// The booking opener hands only links on the airline's own website to the browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/actions/BookingOpener.hpp"

namespace {

// Recording stands in for the browser launcher while it lives and gives it up on destruction. Its
// lambda holds `this`, so the empty launcher must be set before the object goes.
struct Recording {
  std::vector<std::string> opened;
  Recording() {
    tv::setBookingLauncher([this](const std::string& url) { opened.push_back(url); });
  }
  ~Recording() { tv::setBookingLauncher({}); }
};

}  // namespace

TEST(BookingOpener, OnlyWebsiteLinksReachTheBrowser) {
  struct Row {
    const char* link;
    bool opens;
  };
  const Row rows[] = {
      {"https://www.flysas.com/no-no/book/flights?search=OW_OSL-BKK-20260311_a1c0i0y0", true},
      {"https://book.flysas.com/award?x=1", true},
      {"http://www.flysas.com/book", false},
      {"https://flysas.com.example.net/book", false},
      {"https://user@www.flysas.com/book", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const auto& r : rows) {
    // Built anew for each row, so the count of 1 or 0 belongs to this link alone.
    Recording rec;
    tv::openBookingURL(r.link);
    EXPECT_EQ(rec.opened.size(), r.opens ? 1u : 0u) << r.link;
    // EXPECT_EQ does not stop the test, and front() on an empty vector is undefined.
    if (r.opens && !rec.opened.empty()) EXPECT_EQ(rec.opened.front(), r.link);
  }
}
