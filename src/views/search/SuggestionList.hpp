// SuggestionList: the airport field's dropdown content, at most six rows 260 wide in the order the
// search gave, each row but the last followed by a thin divider. Rows are keyed by airport code, so
// the list follows the text being typed without rebuilding the rows that stay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/separator.h>

#include "models/Airports.hpp"
#include "platform/ui/KeyedChildren.hpp"
#include "views/search/SuggestionRow.hpp"

namespace tv::ui {

class SuggestionList : public Gtk::Box {
public:
  SuggestionList();
  ~SuggestionList() override;

  // The rows, in this order.
  void setSuggestions(const std::vector<Airport>& suggestions);
  const std::vector<Airport>& suggestions() const { return suggestions_; }

  // Emitted when a row is clicked, with its airport.
  sigc::signal<void(const Airport&)>& signalPick() { return pick_; }

  // The row of a code, or null; whether the row of a code is followed by a divider.
  SuggestionRow* row(const std::string& code) const;
  bool dividerAfter(const std::string& code) const;

private:
  // One row with the divider that may follow it.
  struct Slot : Gtk::Box {
    explicit Slot(const Airport& a);
    SuggestionRow row;
    Gtk::Separator divider;
  };

  // The first suggestion with `code` (one of the suggestions' codes).
  std::size_t indexOf(const std::string& code) const;

  std::vector<Airport> suggestions_;
  KeyedChildren<std::string, Slot> slots_{*this};
  sigc::signal<void(const Airport&)> pick_;
};

}  // namespace tv::ui
