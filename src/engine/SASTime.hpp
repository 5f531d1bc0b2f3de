// The reader of the website's date-time texts, kept exact to the nanosecond for travel times.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tv::SAS {

struct Instant {
  std::int64_t seconds = 0;  // since 1970-01-01 UTC
  std::int32_t nanos = 0;    // 0…999 999 999
};

// "yyyy-MM-ddTHH:mm:ss.fff" followed by "Z" or "±HH:mm"; one or more fraction digits (beyond nine
// are read and ignored). Anything else, a missing fraction or zone included, does not read.
std::optional<Instant> readInstant(std::string_view text);

}  // namespace tv::SAS
