// CardGrid: the trip cards of one direction of a journey in adaptive columns: as many columns as
// fit cards of at least 380 wide with 12 between them, the cards of a row as wide as their column.
// Cards are keyed by the hit's id: a sync reuses, reorders and removes them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <gtkmm/widget.h>

#include "models/Date.hpp"
#include "models/Records.hpp"
#include "views/hits/TripCardView.hpp"

namespace tv::ui {

class CardGrid : public Gtk::Widget {
public:
  CardGrid();
  ~CardGrid() override;

  // One card per hit, in the list's order (a repeated id counts once).
  void sync(const std::vector<Match>& hits, const std::vector<Search>& searches, Date now);

  TripCardView* card(std::int64_t id) const;
  // The cards in display order.
  const std::vector<TripCardView*>& cards() const { return order_; }
  // The columns of the last layout.
  int columns() const { return columns_; }

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

private:
  struct Row {
    int height = 0;
  };
  // Each row's height at `width` and the resulting column count and column width.
  std::vector<Row> rows(int width, int& columns, int& columnWidth) const;

  std::map<std::int64_t, std::unique_ptr<TripCardView>> cards_;
  std::vector<TripCardView*> order_;
  int columns_ = 1;
};

}  // namespace tv::ui
