// The wrapping row's rule: greedy lines by natural width, then each line's free width to its
// expanding items, as a horizontal box would share it.
#include "platform/WrapLayout.hpp"

#include <algorithm>

namespace tv::wrap {

namespace {

// Shares what line [first, last) leaves free among its expanding items and sets their left edges.
void finishLine(const std::vector<Item>& items, std::vector<Place>& places, std::size_t first, std::size_t last,
                int width, int spacing) {
  int used = 0;
  int expanding = 0;
  for (std::size_t i = first; i < last; ++i) {
    used += places[i].width + (i > first ? spacing : 0);
    if (items[i].expand) ++expanding;
  }
  const int free = width - used;
  if (free > 0 && expanding > 0) {
    int share = free / expanding, odd = free % expanding;
    for (std::size_t i = first; i < last; ++i) {
      if (!items[i].expand) continue;
      places[i].width += share + (odd > 0 ? 1 : 0);
      if (odd > 0) --odd;
    }
  }
  int x = 0;
  for (std::size_t i = first; i < last; ++i) {
    places[i].x = x;
    x += places[i].width + spacing;
  }
}

}  // namespace

std::vector<Place> layOut(const std::vector<Item>& items, int width, int spacing) {
  std::vector<Place> places(items.size());
  std::size_t line = 0, first = 0;
  int used = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (i > first && used + spacing + it.natural > width) {
      finishLine(items, places, first, i, width, spacing);
      ++line;
      first = i;
      used = 0;
    }
    places[i].line = line;
    places[i].width = std::max(it.minimum, std::min(it.natural, width));
    used += (i > first ? spacing : 0) + places[i].width;
  }
  if (first < items.size()) finishLine(items, places, first, items.size(), width, spacing);
  return places;
}

int naturalWidth(const std::vector<Item>& items, int spacing) {
  int sum = 0;
  for (std::size_t i = 0; i < items.size(); ++i) sum += items[i].natural + (i > 0 ? spacing : 0);
  return sum;
}

int minimumWidth(const std::vector<Item>& items) {
  int widest = 0;
  for (const Item& it : items) widest = std::max(widest, it.minimum);
  return widest;
}

std::size_t lineCount(const std::vector<Place>& places) { return places.empty() ? 0 : places.back().line + 1; }

}  // namespace tv::wrap
