// JourneySectionView: one journey on the hits page: a card whose header (chevron, title, hit,
// sold-out and cheapest badges, date span) opens and closes it, and, while open, the journey's
// hits as trip cards in an "UTREISE" and a "HJEMREISE" group. Its open state lives in the page's
// view state; the section reads and flips it through its binding.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "models/Date.hpp"
#include "state/AppState.hpp"
#include "views/hits/CardGrid.hpp"
#include "views/hits/Disclosure.hpp"
#include "views/hits/model/HitsViewState.hpp"
#include "views/hits/model/JourneyGroup.hpp"
#include "views/hits/model/JourneySectionModel.hpp"
#include "views/tl/TLBadge.hpp"

namespace tv::ui {

// One direction of an open journey: its label row ("UTREISE" and the number of its hits) over its
// grid of cards.
class DirectionGroupView : public Gtk::Box {
public:
  DirectionGroupView();
  void sync(const JourneySection::Group& group, const std::vector<Search>& searches, Date now);
  Gtk::Label& label() { return label_; }
  Gtk::Label& count() { return count_; }
  CardGrid& grid() { return grid_; }

private:
  Gtk::Box labelRow_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Label label_, count_;
  CardGrid grid_;
};

class JourneySectionView : public Gtk::Box {
public:
  JourneySectionView(AppState& state, HitsPage::ExpandedBinding expanded);
  ~JourneySectionView() override;

  // Shows `journey` as of `now`. An open journey brings its cards up to date; a closed one only its
  // header (its cards follow when it opens).
  void sync(JourneyGroup journey, Date now);
  // The cards' ages, "NY" marks and age colours as of `now`, the journey unchanged.
  void refreshTimes(Date now);

  // What pressing the header does: flips the open flag, building the cards at the first opening.
  void toggle();
  bool expanded() const { return expanded_.get(); }
  const JourneyGroup& journey() const { return journey_; }

  Gtk::Button& headerButton() { return headerButton_; }
  Chevron& chevron() { return chevron_; }
  Gtk::Label& title() { return title_; }
  TLBadge& hitsBadge() { return hits_; }
  TLBadge& soldOutBadge() { return soldOut_; }
  TLBadge& cheapestBadge() { return cheapest_; }
  Gtk::Label& dateSpan() { return dateSpan_; }
  // 0 closed, 1 open; between the two while the spring runs.
  double openProgress() const { return spring_.progress(); }
  bool animating() const { return spring_.animating(); }
  // The cards exist from the first opening on.
  bool cardsBuilt() const { return body_ != nullptr; }
  // The direction groups (null before the first opening).
  DirectionGroupView* outGroup() const;
  DirectionGroupView* retGroup() const;
  // The card of a hit, when the cards are built and the hit is in this journey.
  TripCardView* card(std::int64_t id) const;

private:
  struct Body;
  void applyHeader();
  void syncBody(Date now);

  AppState& state_;
  HitsPage::ExpandedBinding expanded_;
  JourneyGroup journey_;
  JourneySection::Header header_;
  bool synced_ = false;

  Gtk::Button headerButton_;
  Gtk::Box headerRow_{Gtk::Orientation::HORIZONTAL, 10};
  Chevron chevron_;
  Gtk::Label title_;
  TLBadge hits_{"", TL::success, false};
  TLBadge soldOut_{"", TL::danger, false};
  TLBadge cheapest_{"", TL::accent, false};
  Gtk::Box spacer_;
  Gtk::Label dateSpan_;
  RevealBox reveal_;
  std::unique_ptr<Body> body_;
  DisclosureSpring spring_;
};

}  // namespace tv::ui
