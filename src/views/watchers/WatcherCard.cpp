// The card is an overlay: the dimmed card itself, and over it the hover ring, which is not dimmed
// with it and lets every click through.
#include "views/watchers/WatcherCard.hpp"

#include <gtkmm/eventcontrollermotion.h>

#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {

// Compares before writing, so a sync with unchanged data leaves the label alone.
void setText(Gtk::Label& l, const std::string& t) {
  if (l.get_text().raw() != t) l.set_text(t);
}

void setClass(Gtk::Widget& w, const char* name, bool on) {
  if (on) {
    w.add_css_class(name);
  } else {
    w.remove_css_class(name);
  }
}

// A label that keeps to one line inside its block's fixed width, cut at the end.
void oneLine(Gtk::Label& l) {
  l.set_xalign(0);
  l.set_ellipsize(Pango::EllipsizeMode::END);
  l.set_single_line_mode(true);
}

}  // namespace

// The badge texts are placeholders; the card stands for no stored watcher until the first sync()
// fills search_.
WatcherCard::WatcherCard(AppState& state)
    : state_(state), cabins_("", TL::accent, false), hits_("0 treff", TL::secondary, false) {
  build();
}

// The hover handlers are lambdas that capture this, which sigc does not disconnect by itself. Left
// connected, a late leave would run hover() on a card already being destroyed.
WatcherCard::~WatcherCard() {
  // The toolkit reports the pointer leaving while it takes the widget down.
  enter_.disconnect();
  leave_.disconnect();
}

void WatcherCard::build() {
  add_css_class("tl-watcher-card");
  card_.add_css_class("tl-watcher-card-body");
  tlCard(card_);
  set_child(card_);
  ring_.add_css_class("tl-hover-ring");
  ring_.set_can_target(false);
  add_overlay(ring_);

  name_.add_css_class("tl-watcher-name");
  oneLine(name_);
  tag_.add_css_class("tl-airline-tag");
  tag_.set_valign(Gtk::Align::CENTER);
  nameRow_.append(name_);
  nameRow_.append(tag_);
  route_.add_css_class("tl-watcher-route");
  oneLine(route_);
  nameBlock_.append(nameRow_);
  nameBlock_.append(route_);
  // nameBlock_ already has its parent: nameWidth_ took it when the members were built. Only the
  // wrapper goes into the card, which keeps the columns of different cards in line at 230 and 150.
  nameWidth_.set_valign(Gtk::Align::CENTER);
  card_.append(nameWidth_);

  for (auto* l : {&outbound_, &return_}) {
    l->add_css_class("tl-watcher-dates");
    oneLine(*l);
    dateBlock_.append(*l);
  }
  dateWidth_.set_valign(Gtk::Align::CENTER);
  card_.append(dateWidth_);

  cabins_.set_valign(Gtk::Align::CENTER);
  card_.append(cabins_);
  // The empty box takes the spare width and so pushes status, hits, switch and menu to the right
  // edge.
  space_.set_hexpand(true);
  card_.append(space_);
  status_.add_css_class("tl-watcher-status");
  status_.set_valign(Gtk::Align::CENTER);
  card_.append(status_);
  hits_.set_valign(Gtk::Align::CENTER);
  card_.append(hits_);
  switch_.add_css_class("tl-watcher-switch");
  switch_.set_valign(Gtk::Align::CENTER);
  card_.append(switch_);
  card_.append(menu_);

  auto motion = Gtk::EventControllerMotion::create();
  enter_ = motion->signal_enter().connect([this](double, double) { hover(true); });
  leave_ = motion->signal_leave().connect([this] { hover(false); });
  add_controller(motion);
  // The property signal reports changes made by code as well as by the user, which is why sync()
  // raises syncing_ around its own change.
  switch_.property_active().signal_changed().connect(sigc::mem_fun(*this, &WatcherCard::onSwitchFlipped));
  menu_.signalChosen().connect(sigc::mem_fun(*this, &WatcherCard::onChosen));
}

// Keeps a copy of the watcher, which toggle(), onChosen() and the switch check use until the next
// sync. The texts are worked out once and then spread over the labels.
void WatcherCard::sync(const Search& search, const std::map<std::int64_t, std::int64_t>& matchCounts, Date now) {
  search_ = search;
  texts_ = watcherCardTexts(search, matchCounts, now);
  setText(name_, texts_.displayName);
  setText(tag_, texts_.airlineTag);
  setText(route_, texts_.routeLine);
  setText(outbound_, texts_.outboundLine);
  // A watcher without a return line hides the label; its old text stays in it, unseen, until there
  // is a line again.
  return_.set_visible(texts_.returnLine.has_value());
  if (texts_.returnLine) setText(return_, *texts_.returnLine);
  setText(cabins_, texts_.cabinsLabel);
  setText(status_, texts_.status.text);
  // The same class name has two sources: the status label follows the computed status, while the
  // card below follows the stored enabled flag.
  setClass(status_, "tl-paused", texts_.status.kind == WatcherStatusKind::paused);
  setText(hits_, texts_.hitBadge);
  // The colour changes at the first hit: a count of 0 gives the secondary colour, 1 or more the
  // success colour.
  hits_.setColor(texts_.hitCount >= 1 ? TL::success : TL::secondary, false);
  if (card_.get_opacity() != texts_.opacity) card_.set_opacity(texts_.opacity);
  setClass(*this, "tl-paused", !search.enabled);
  menu_.setEntries(watcherMenu(search));

  // Without this guard a sync would look like a click. If the store says paused while the switch
  // is on, set_active(false) calls onSwitchFlipped(), which must return without writing the store
  // again.
  syncing_ = true;
  if (switch_.get_active() != search.enabled) switch_.set_active(search.enabled);
  syncing_ = false;
}

// Repeated reports of the same state end here, so the ring's class changes only on a real enter or
// leave.
void WatcherCard::hover(bool on) {
  if (on == hovering_) return;
  hovering_ = on;
  setClass(ring_, "tl-hovering", on);
}

void WatcherCard::onSwitchFlipped() {
  if (syncing_) return;
  // Only a real change reaches the store; the reload then brings the stored flag back to the switch.
  if (!switchToggles(search_, switch_.get_active())) return;
  toggle();
}

// Toggle needs no dialog and is done on the spot; the other actions go out with the watcher as of
// the last sync.
void WatcherCard::onChosen(WatcherAction a) {
  if (a == WatcherAction::toggle) {
    toggle();
    return;
  }
  ask_.emit(a, search_);
}

void WatcherCard::toggle() {
  Database::shared().toggleSearch(search_.id);
  state_.reload();
  // A write the store refused changes nothing, so no reload tells of it: the switch shows the stored
  // flag here, not the flip.
  showStoredFlag();
}

void WatcherCard::showStoredFlag() {
  for (const auto& s : state_.searches()) {
    if (s.id != search_.id) continue;
    syncing_ = true;
    if (switch_.get_active() != s.enabled) switch_.set_active(s.enabled);
    syncing_ = false;
  }
}

}  // namespace tv::ui
