// The perforation divider's geometry: how many dashes a width holds and where they lie.
#pragma once

#include <vector>

namespace tv::Divider {

inline constexpr double height = 20;      // the strip
inline constexpr double dashWidth = 6;
inline constexpr double dashHeight = 1.5;
inline constexpr double dashGap = 6;
inline constexpr double notchDiameter = 20;

// The whole part of width / 12, at least 1; a width that is no finite number gives 1.
int dashCount(double width);

// The width of the row of `count` dashes with their gaps.
double rowWidth(int count);

// The left edges of the dashes of a strip `width` wide, the row centred across it.
std::vector<double> dashLefts(double width);

}  // namespace tv::Divider
