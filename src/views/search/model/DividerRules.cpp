// Dash counting: 12 points of width per dash and gap.
#include "views/search/model/DividerRules.hpp"

#include <algorithm>
#include <cmath>

namespace tv::Divider {

namespace {
// Beyond any screen; keeps the count an int for absurd widths.
constexpr double kMaxWidth = 1e6;
}

int dashCount(double width) {
  if (!std::isfinite(width)) return 1;
  int n = static_cast<int>(std::floor(std::min(width, kMaxWidth) / (dashWidth + dashGap)));
  return std::max(1, n);
}

double rowWidth(int count) { return count * dashWidth + (count - 1) * dashGap; }

std::vector<double> dashLefts(double width) {
  int n = dashCount(width);
  double w = std::isfinite(width) ? width : 0;
  double x = (w - rowWidth(n)) / 2;
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(x + i * (dashWidth + dashGap));
  return out;
}

}  // namespace tv::Divider
