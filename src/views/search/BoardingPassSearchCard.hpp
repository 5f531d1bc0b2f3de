// BoardingPassSearchCard: the new-watcher form drawn as a boarding pass. The upper half holds the
// title with the two presets, the trip type and the route (origin, swap, destination); a
// perforation with a notch on each side; the lower half the date windows, the cabins, the further
// options and the search button with its warning about an untouched outbound window. Where the
// card is too narrow, the cabins and the further options wrap below the date windows, whose texts
// are never cut. Its values are a `SearchDraft`, read into the widgets by `sync()`; the search
// button stores the watcher through the application state, which starts a polling pass.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/revealer.h>

#include "models/Date.hpp"
#include "platform/ui/Clamp.hpp"
#include "platform/ui/WrapBox.hpp"
#include "state/AppState.hpp"
#include "views/search/AirportField.hpp"
#include "views/search/CardChips.hpp"
#include "views/search/DateWindowField.hpp"
#include "views/search/MoreOptionsButton.hpp"
#include "views/search/PerforationDivider.hpp"
#include "views/search/SearchButton.hpp"
#include "views/search/SwapButton.hpp"
#include "views/search/model/SearchDraft.hpp"

namespace tv::ui {

class BoardingPassSearchCard : public Gtk::Box {
public:
  // What "now" is when the card is made (its default windows count from it).
  using Clock = std::function<Date()>;

  explicit BoardingPassSearchCard(AppState& state, Clock now = dateNow);
  ~BoardingPassSearchCard() override;

  const SearchDraft& draft() const { return draft_; }
  // Brings every control up to the draft, in place; typing and open popovers stay.
  void sync();

  // The parts a scene drives and reads.
  Gtk::Label& title() { return title_; }
  Gtk::Label& subtitle() { return subtitle_; }
  CardPill& presetChip(std::size_t i) { return *presets_[i]; }
  CardPill& tripPill(bool roundTrip) { return roundTrip ? *tripPills_[0] : *tripPills_[1]; }
  AirportField& originField() { return origin_; }
  AirportField& destinationField() { return destination_; }
  SwapButton& swapButton() { return swap_; }
  PerforationDivider& divider() { return divider_; }
  DateWindowField& outboundField() { return outbound_; }
  DateWindowField& returnField() { return return_; }
  // The return field is shown (once its slide has ended).
  bool returnFieldShown() const { return returnReveal_.get_child_revealed(); }
  CabinChip& cabinChip(Cabin c) { return *cabins_[static_cast<std::size_t>(c)]; }
  MoreOptionsButton& moreOptions() { return more_; }
  // The row of the date windows, the cabins and the further options.
  WrapBox& windowsRow() { return windowsRow_; }
  bool warningShown() const { return warningReveal_.get_child_revealed(); }
  Gtk::Label& warningText() { return warningText_; }
  Gtk::Button& warningButton() { return warningButton_; }
  SearchButton& searchButton() { return search_; }
  Gtk::Label& captionLine() { return caption_; }

private:
  void buildUpperHalf();
  void buildLowerHalf();
  void connectControls();
  void fieldFocus(SearchDraft::Field field, bool focused);
  void showWarning(bool shown);
  // Runs a change of the draft made by a control, then shows the result.
  void act(const std::function<void()>& change);

  SearchDraft draft_;

  Gtk::Box upper_{Gtk::Orientation::VERTICAL, 16};
  Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Box titles_{Gtk::Orientation::VERTICAL, 3};
  Gtk::Label title_;
  Gtk::Label subtitle_;
  Gtk::Box presetRow_{Gtk::Orientation::HORIZONTAL, 8};
  std::array<std::unique_ptr<CardPill>, 2> presets_;
  Gtk::Box tripPicker_{Gtk::Orientation::HORIZONTAL, 4};
  std::array<std::unique_ptr<CardPill>, 2> tripPills_;
  Gtk::Box route_{Gtk::Orientation::HORIZONTAL, 12};
  AirportField origin_;
  SwapButton swap_;
  AirportField destination_;

  PerforationDivider divider_;

  Gtk::Box lower_{Gtk::Orientation::VERTICAL, 14};
  WrapBox windowsRow_{20, 14};
  Gtk::Box windows_{Gtk::Orientation::HORIZONTAL, 0};
  DateWindowField outbound_;
  Gtk::Revealer returnReveal_;
  DateWindowField return_;
  // The cabins and the further options, which wrap as one.
  WrapBox options_{20, 14};
  Gtk::Box cabinColumn_{Gtk::Orientation::VERTICAL, 7};
  Gtk::Label cabinCaption_;
  Gtk::Box cabinRow_{Gtk::Orientation::HORIZONTAL, 6};
  std::array<std::unique_ptr<CabinChip>, 4> cabins_;
  Gtk::Box moreColumn_{Gtk::Orientation::VERTICAL, 7};
  Gtk::Label moreCaption_;
  MoreOptionsButton more_;
  Gtk::Box searchRow_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Box searchColumn_{Gtk::Orientation::VERTICAL, 0};
  Gtk::Revealer warningReveal_;
  Gtk::Box warning_{Gtk::Orientation::VERTICAL, 6};
  Clamp warningClamp_{420};
  Gtk::Label warningText_;
  Gtk::Button warningButton_;
  SearchButton search_;
  Gtk::Label caption_;
};

}  // namespace tv::ui
