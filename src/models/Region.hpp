// The world regions that the hits page groups journeys by, in their display order.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tv {

class Region {
public:
  enum Value { usa, latam, asia, middleEast, africa, oceania, europe, other };

  constexpr Region(Value v) : v_(v) {}
  constexpr operator Value() const { return v_; }

  // 0 to 7 give a region; any other number none.
  static std::optional<Region> fromRawValue(int raw);
  int rawValue() const { return static_cast<int>(v_); }
  // The section heading, e.g. "🌏 Asia".
  std::string_view title() const;

  static const std::array<Region, 8> allCases;

private:
  Value v_;
};

}  // namespace tv
