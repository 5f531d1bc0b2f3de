// Columns are worked out from the width the grid is given (height for width); each row is as tall as
// its tallest card, and a shorter card stands centred in its row.
#include "views/hits/CardGrid.hpp"

#include <algorithm>

#include "views/hits/model/JourneySectionModel.hpp"

namespace tv::ui {

namespace {

// Keeps one card widget per hit id and lays the cards out in equal columns. sync() matches the new
// hits against the cards it has, puts the children in list order and rebuilds order_, which
// measuring and allocation then walk. Both get their geometry from rows(), so the height asked for
// and the places given agree for the same width. cards_ owns the widgets, while order_ holds plain
// pointers into it and has to be replaced together with it.
constexpr int kGap = JourneySection::kCardGap;

int naturalHeight(const Gtk::Widget& w, int width) {
  int minH = 0, natH = 0, b1 = 0, b2 = 0;
  w.measure(Gtk::Orientation::VERTICAL, width, minH, natH, b1, b2);
  return natH;
}

}  // namespace

CardGrid::CardGrid() { add_css_class("tl-card-grid"); }

CardGrid::~CardGrid() {
  // A child has to leave its parent before it is destroyed, and the map deletes the cards right
  // after this body.
  for (auto& [id, card] : cards_) card->unparent();
}

void CardGrid::sync(const std::vector<Match>& hits, const std::vector<Search>& searches, Date now) {
  std::map<std::int64_t, std::unique_ptr<TripCardView>> next;
  std::vector<TripCardView*> order;
  order.reserve(hits.size());
  Gtk::Widget* previous = nullptr;
  bool moved = false;
  for (const Match& m : hits) {
    // The first hit with an id wins; a later duplicate neither makes a second card nor updates the
    // first.
    if (next.count(m.id)) continue;
    std::unique_ptr<TripCardView> card;
    if (auto it = cards_.find(m.id); it != cards_.end()) {
      // Taking reused cards out of cards_ leaves there just the ones whose hits are gone, which
      // the clean-up after the loop relies on.
      card = std::move(it->second);
      cards_.erase(it);
    } else {
      card = std::make_unique<TripCardView>();
      card->set_parent(*this);
      moved = true;
    }
    // Moves a card only when it is not already behind its predecessor. Going from A B C to C A B,
    // C is put first, after which A and B are found in place and stay untouched.
    if (card->get_prev_sibling() != previous) {
      if (previous)
        card->insert_after(*this, *previous);
      else
        card->insert_at_start(*this);
      moved = true;
    }
    card->sync(m, searches, now);
    previous = card.get();
    order.push_back(card.get());
    next.emplace(m.id, std::move(card));
  }
  // Must come before cards_ is overwritten, since the assignment destroys these leftovers while
  // they would still be children.
  for (auto& [id, card] : cards_) card->unparent();
  if (!cards_.empty()) moved = true;
  cards_ = std::move(next);
  order_ = std::move(order);
  if (moved) queue_resize();
}

TripCardView* CardGrid::card(std::int64_t id) const {
  auto it = cards_.find(id);
  return it == cards_.end() ? nullptr : it->second.get();
}

Gtk::SizeRequestMode CardGrid::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

std::vector<CardGrid::Row> CardGrid::rows(int width, int& columns, int& columnWidth) const {
  columns = JourneySection::columnCount(width);
  // The gaps lie between columns, so there is one fewer than columns: 800 wide in two columns with
  // a gap of 12 gives (800 - 12) / 2 = 394. Integer division may leave a few pixels free at the
  // right. The division, and the modulo below, need a column count of at least 1.
  columnWidth = std::max(0, (width - kGap * (columns - 1)) / columns);
  std::vector<Row> out;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    // Index 0 also opens a row, so out.back() is valid from the first card on; without cards the
    // result is empty.
    if (i % static_cast<std::size_t>(columns) == 0) out.push_back({});
    out.back().height = std::max(out.back().height, naturalHeight(*order_[i], columnWidth));
  }
  return out;
}

void CardGrid::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                             int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  minimum = natural = 0;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    // One column at the least: as narrow as the narrowest a card can be.
    for (TripCardView* c : order_) {
      int mn = 0, nt = 0, b1 = 0, b2 = 0;
      c->measure(Gtk::Orientation::HORIZONTAL, -1, mn, nt, b1, b2);
      minimum = std::max(minimum, mn);
      natural = std::max(natural, nt);
    }
    natural = std::max(natural, minimum);
    return;
  }
  int width = forSize;
  // A negative size means no width was given, so the height is worked out for the grid's own
  // natural width.
  if (width < 0) {
    int mn = 0, nt = 0, b1 = 0, b2 = 0;
    measure(Gtk::Orientation::HORIZONTAL, -1, mn, nt, b1, b2);
    width = nt;
  }
  int columns = 1, columnWidth = 0;
  auto rs = rows(width, columns, columnWidth);
  for (const Row& r : rs) natural += r.height;
  if (!rs.empty()) natural += kGap * static_cast<int>(rs.size() - 1);
  // Cards are allocated their natural height, so the grid cannot do with less.
  minimum = natural;
}

void CardGrid::size_allocate_vfunc(int width, int, int) {
  int columns = 1, columnWidth = 0;
  auto rs = rows(width, columns, columnWidth);
  columns_ = columns;
  int y = 0;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const std::size_t row = i / static_cast<std::size_t>(columns);
    const int col = static_cast<int>(i % static_cast<std::size_t>(columns));
    // Steps down once per row, at its first card: after a first row 100 high, the second starts at
    // 100 + 12 = 112.
    if (col == 0 && row > 0) y += rs[row - 1].height + kGap;
    const int h = naturalHeight(*order_[i], columnWidth);
    const int x = col * (columnWidth + kGap);
    // Half the spare height goes above the card: one 100 high in a row of 120 starts 10 below the
    // row's top.
    order_[i]->size_allocate(Gtk::Allocation(x, y + (rs[row].height - h) / 2, columnWidth, h), -1);
  }
}

}  // namespace tv::ui
