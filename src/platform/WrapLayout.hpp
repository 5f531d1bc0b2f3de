// WrapLayout: the line-breaking rule of a wrapping row, without any toolkit: items go left to right
// at their natural widths and a new line starts when the next one would not fit.
#pragma once

#include <cstddef>
#include <vector>

namespace tv::wrap {

// One item of the row as measured at no given height.
struct Item {
  int minimum = 0;
  int natural = 0;
  // Takes a share of what its line leaves free.
  bool expand = false;
};

// Where an item goes: its line (0 first), its left edge within the row and its width.
struct Place {
  std::size_t line = 0;
  int x = 0;
  int width = 0;
  bool operator==(const Place&) const = default;
};

// Lays `items` out in `width` with `spacing` between neighbours of a line. An item starts a new
// line when the one it would join is not empty and its natural width no longer fits; an item wider
// than the row on its own gets the row's width, but never less than its minimum. A line's free width
// is shared by its expanding items, the odd pixels going to the first ones.
std::vector<Place> layOut(const std::vector<Item>& items, int width, int spacing);

// The width of every item on one line: natural widths and the spacing between them.
int naturalWidth(const std::vector<Item>& items, int spacing);
// The least width the row can take: its widest minimum.
int minimumWidth(const std::vector<Item>& items);
// How many lines `places` fill.
std::size_t lineCount(const std::vector<Place>& places);

}  // namespace tv::wrap
