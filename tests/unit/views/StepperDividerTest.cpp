// The more-options steppers' bounds and labels, and the perforation divider's dash count.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "views/search/model/DividerRules.hpp"
#include "views/search/model/StepperBounds.hpp"

TEST(StepperBounds, PressesStopAtTheEnds) {
  struct Row {
    tv::StepperBounds b;
    int value;
    int direction;
    int result;
  };
  // The last row guards the order of work: adding 1 to the largest int would overflow, so the
  // value has to be brought into range before the step is added.
  const Row rows[] = {
      {tv::minSeatsBounds, 1, -1, 1}, {tv::minSeatsBounds, 1, 1, 2},  {tv::minSeatsBounds, 8, 1, 9},
      {tv::minSeatsBounds, 9, 1, 9},  {tv::maxStopsBounds, 0, -1, 0}, {tv::maxStopsBounds, 2, 1, 3},
      {tv::maxStopsBounds, 3, 1, 3},  {tv::maxStopsBounds, 3, -1, 2},
      // A value from elsewhere beyond the range lands on the nearest end first.
      {tv::minSeatsBounds, 0, 1, 1},  {tv::minSeatsBounds, 40, -1, 9},
      {tv::maxStopsBounds, std::numeric_limits<int>::max(), 1, 3},
  };
  for (const auto& r : rows) EXPECT_EQ(r.b.stepped(r.value, r.direction), r.result) << r.value << " " << r.direction;
  // These answers must agree with the presses above: a direction is refused exactly at the end
  // where a press leaves the value unchanged.
  EXPECT_FALSE(tv::minSeatsBounds.canDecrease(1));
  EXPECT_TRUE(tv::minSeatsBounds.canIncrease(8));
  EXPECT_FALSE(tv::minSeatsBounds.canIncrease(9));
  EXPECT_FALSE(tv::maxStopsBounds.canDecrease(0));
  EXPECT_FALSE(tv::maxStopsBounds.canIncrease(3));
}

TEST(StepperBounds, LabelIsTheCaptionAndPlainDigits) {
  EXPECT_EQ(tv::stepperText("Min. seter: ", 1), "Min. seter: 1");
  EXPECT_EQ(tv::stepperText("Maks stopp: ", 0), "Maks stopp: 0");
}

TEST(Divider, DashCountFollowsTheWidth) {
  struct Row {
    double width;
    int dashes;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Each dash takes 12 of width and the count is rounded down: 23.9 gives 1, 24 gives 2 and 125.9
  // gives 10. The count never drops below 1, even for zero, negative, infinite or NaN widths. The
  // huge finite width is capped: 83333 is what a width of 1,000,000 would give, which keeps the
  // count far inside the range of int.
  const Row rows[] = {{0, 1},   {11.9, 1}, {23.9, 1}, {24, 2},      {120, 10},  {125.9, 10},
                      {600, 50}, {-5, 1},  {inf, 1},  {std::nan(""), 1}, {1e12, 83333}};
  for (const auto& r : rows) EXPECT_EQ(tv::Divider::dashCount(r.width), r.dashes) << r.width;
}

TEST(Divider, TheRowIsCentred) {
  // Ten dashes of 6 with nine gaps of 6 make 60 + 54 = 114. There is no gap after the last dash,
  // which is why the row is 6 shorter than 10 times 12.
  EXPECT_EQ(tv::Divider::rowWidth(10), 114);
  auto lefts = tv::Divider::dashLefts(120);
  ASSERT_EQ(lefts.size(), 10u);
  // In a width of 120 the spare 6 is split evenly, so the row runs from 3 to 117. The last dash
  // starts at 3 + 9 * 12 = 111.
  EXPECT_DOUBLE_EQ(lefts.front(), 3);
  EXPECT_DOUBLE_EQ(lefts.back() + tv::Divider::dashWidth, 117);
  auto narrow = tv::Divider::dashLefts(10);
  ASSERT_EQ(narrow.size(), 1u);
  EXPECT_DOUBLE_EQ(narrow[0], 2);  // one dash, centred, in a strip narrower than 24
}
