// The wrapping row's rule: where lines break, what a too-wide item gets, and how a line's free width
// goes to its expanding items.
#include <gtest/gtest.h>

#include "platform/WrapLayout.hpp"

using tv::wrap::Item;
using tv::wrap::Place;

namespace {

struct Case {
  const char* name;
  std::vector<Item> items;
  int width;
  int spacing;
  std::vector<Place> want;
};

}  // namespace

TEST(WrapLayout, BreaksLinesAndSharesTheFreeWidth) {
  const std::vector<Case> cases = {
      {"everything fits: one line at natural widths", {{10, 100}, {10, 50}}, 400, 20, {{0, 0, 100}, {0, 120, 50}}},
      {"exactly fits: the spacing counts", {{10, 100}, {10, 50}}, 170, 20, {{0, 0, 100}, {0, 120, 50}}},
      {"one pixel short: the second item wraps", {{10, 100}, {10, 50}}, 169, 20, {{0, 0, 100}, {1, 0, 50}}},
      {"never shrunk to stay on the line", {{10, 100}, {10, 80}, {10, 80}}, 200, 10,
       {{0, 0, 100}, {0, 110, 80}, {1, 0, 80}}},
      {"an item wider than the row gets the row", {{20, 300}, {10, 50}}, 200, 10, {{0, 0, 200}, {1, 0, 50}}},
      {"but never less than its minimum", {{250, 300}}, 200, 10, {{0, 0, 250}}},
      {"a wide first item does not push an empty line", {{10, 500}, {10, 50}, {10, 50}}, 200, 10,
       {{0, 0, 200}, {1, 0, 50}, {1, 60, 50}}},
      {"an expanding item takes its line's rest", {{10, 100}, {0, 0, true}, {10, 40}}, 300, 12,
       {{0, 0, 100}, {0, 112, 136}, {0, 260, 40}}},
      {"on a new line an expanding group pushes to the trailing edge", {{10, 100}, {10, 150}, {50, 120, true}}, 300, 12,
       {{0, 0, 100}, {0, 112, 150}, {1, 0, 300}}},
      {"odd pixels to the first expanding ones", {{0, 0, true}, {0, 0, true}, {0, 0, true}}, 104, 2,
       {{0, 0, 34}, {0, 36, 33}, {0, 71, 33}}},
      {"no items, no lines", {}, 100, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tv::wrap::layOut(c.items, c.width, c.spacing), c.want);
  }
}

TEST(WrapLayout, WidthsOfTheRow) {
  const std::vector<Item> items = {{10, 100}, {40, 50}, {0, 0, true}};
  EXPECT_EQ(tv::wrap::naturalWidth(items, 12), 174) << "every item on one line";
  EXPECT_EQ(tv::wrap::minimumWidth(items), 40) << "the widest minimum";
  EXPECT_EQ(tv::wrap::lineCount(tv::wrap::layOut(items, 174, 12)), 1u);
  EXPECT_EQ(tv::wrap::lineCount(tv::wrap::layOut(items, 173, 12)), 2u);
  EXPECT_EQ(tv::wrap::lineCount(tv::wrap::layOut(items, 40, 12)), 3u);
}
