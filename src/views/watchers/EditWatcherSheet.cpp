// Every control writes its value into the draft as the user changes it; the draft is the sheet's
// only state, and the controls show it back only where one field depends on another.
#include "views/watchers/EditWatcherSheet.hpp"

#include <gtkmm/eventcontrollerkey.h>

#include <algorithm>

#include "state/AppState.hpp"
#include "store/Database.hpp"

namespace tv::ui {

namespace {

constexpr int kSheetWidth = 580;
constexpr int kPadding = 22;

void setClass(Gtk::Widget& w, const char* name, bool on) {
  if (on) {
    w.add_css_class(name);
  } else {
    w.remove_css_class(name);
  }
}

bool stillStored(std::int64_t id) {
  const auto all = Database::shared().listSearches();
  return std::any_of(all.begin(), all.end(), [&](const Search& s) { return s.id == id; });
}

}  // namespace

EditWatcherSheet::EditWatcherSheet(AppState& state, const Search& original, Gtk::Window* parent, Date now)
    : state_(state), draft_(EditWatcherDraft::seeded(original, now)) {
  add_css_class("tl-edit-sheet");
  set_modal(true);
  if (parent) set_transient_for(*parent);
  set_resizable(false);
  set_default_size(kSheetWidth, -1);
  set_title(draft_.title());
  // A sheet has no title bar of its own: its title is the first row of its content.
  set_titlebar(titlebar_);
  build();
  showDraft();
}

EditWatcherSheet::~EditWatcherSheet() = default;

Gtk::Box& EditWatcherSheet::captioned(Gtk::Box& block, Gtk::Label& caption, Gtk::Widget& field) {
  caption.add_css_class("tl-caption");
  caption.set_xalign(0);
  block.append(caption);
  block.append(field);
  return block;
}

void EditWatcherSheet::build() {
  content_.set_margin(kPadding);
  content_.set_size_request(kSheetWidth - 2 * kPadding, -1);
  set_child(content_);

  title_.set_text(draft_.title());
  title_.add_css_class("tl-sheet-title");
  title_.set_xalign(0);
  title_.set_ellipsize(Pango::EllipsizeMode::END);
  content_.append(title_);

  // The airports: comma-separated lists of codes, with the search card's suggestions. Their
  // dropdowns are popovers, so they lie over the rows below.
  for (auto* f : {&origin_, &destination_}) f->entry().set_activates_default(true);
  origin_.setCode(draft_.origin);
  destination_.setCode(draft_.destination);
  destination_.set_hexpand(true);
  airports_.append(originWidth_);
  airports_.append(destination_);
  content_.append(airports_);
  origin_.signalCodeChanged().connect([this](const std::string& code) {
    draft_.origin = code;
    showDraft();
  });
  destination_.signalCodeChanged().connect([this](const std::string& code) {
    draft_.destination = code;
    showDraft();
  });

  // The windows, and one way or round trip.
  outbound_.setWindow(draft_.dateFrom, draft_.dateTo);
  return_.setWindow(draft_.retFrom, draft_.retTo);
  outbound_.signalFromChanged().connect([this](Date d) { draft_.dateFrom = d; });
  outbound_.signalToChanged().connect([this](Date d) { draft_.dateTo = d; });
  return_.signalFromChanged().connect([this](Date d) { draft_.retFrom = d; });
  return_.signalToChanged().connect([this](Date d) { draft_.retTo = d; });
  roundTrip_.add_css_class("tl-round-trip-toggle");
  roundTrip_.set_active(draft_.roundTrip);
  roundTrip_.set_margin_bottom(8);
  roundTrip_.set_valign(Gtk::Align::END);
  roundTrip_.signal_toggled().connect([this] {
    draft_.roundTrip = roundTrip_.get_active();
    showDraft();
  });
  dates_.set_valign(Gtk::Align::END);
  for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&outbound_, &return_}) w->set_valign(Gtk::Align::END);
  dates_.append(outbound_);
  dates_.append(return_);
  dates_.append(roundTrip_);
  content_.append(dates_);

  // The cabins.
  cabinsCaption_.add_css_class("tl-caption");
  cabinsCaption_.set_xalign(0);
  cabins_.append(cabinsCaption_);
  for (Cabin c : Cabin::allCases) {
    Gtk::Button& b = chip(c);
    b.set_label(std::string(c.label()));
    b.add_css_class("tl-plain");
    b.add_css_class("tl-sheet-chip");
    b.signal_clicked().connect([this, c] {
      draft_.toggleCabin(c);
      showDraft();
    });
    chipRow_.append(b);
  }
  cabins_.append(chipRow_);
  content_.append(cabins_);

  // Seats and stops, partners.
  seats_.setValue(static_cast<int>(draft_.minSeats));
  stops_.setValue(static_cast<int>(draft_.maxStops));
  seats_.signalChanged().connect([this](int v) { draft_.minSeats = v; });
  stops_.signalChanged().connect([this](int v) { draft_.maxStops = v; });
  limits_.append(seats_);
  limits_.append(stops_);
  content_.append(limits_);
  partners_.add_css_class("tl-partner-toggle");
  partners_.set_active(draft_.includePartners);
  partners_.signal_toggled().connect([this] { draft_.includePartners = partners_.get_active(); });
  content_.append(partners_);

  // The name.
  name_.set_placeholder_text("F.eks. USA i business");
  name_.set_text(draft_.name);
  name_.set_size_request(240, -1);
  name_.set_halign(Gtk::Align::START);
  name_.set_activates_default(true);
  name_.signal_changed().connect([this] { draft_.name = name_.get_text(); });
  content_.append(captioned(nameBlock_, nameCaption_, name_));

  // Avbryt and Lagre.
  buttonSpace_.set_hexpand(true);
  buttons_.append(buttonSpace_);
  buttons_.append(cancel_);
  save_.add_css_class("suggested-action");
  buttons_.append(save_);
  content_.append(buttons_);
  cancel_.signal_clicked().connect(sigc::mem_fun(*this, &EditWatcherSheet::cancel));
  save_.signal_clicked().connect(sigc::mem_fun(*this, &EditWatcherSheet::save));
  set_default_widget(save_);

  // Escape cancels, as it does a sheet; an open popover of a field takes its Escape first.
  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      [this](guint keyval, guint, Gdk::ModifierType) {
        if (keyval != GDK_KEY_Escape) return false;
        cancel();
        return true;
      },
      false);
  add_controller(keys);
}

void EditWatcherSheet::showDraft() {
  return_.set_visible(draft_.roundTrip);
  for (Cabin c : Cabin::allCases) setClass(chip(c), "tl-selected", draft_.cabins.count(std::string(c.rawValue())) > 0);
  save_.set_sensitive(draft_.canSave());
}

void EditWatcherSheet::save() {
  if (finished_ || !draft_.canSave()) return;
  // A watcher deleted meanwhile is not written (its rotation position stays as its delete left it).
  if (stillStored(draft_.original.id)) {
    Database::shared().updateSearch(draft_.toSearch());
    state_.reload();
  }
  finish();
}

void EditWatcherSheet::cancel() { finish(); }

bool EditWatcherSheet::on_close_request() {
  finish();
  return true;  // hidden by finish(); the owner drops the window
}

void EditWatcherSheet::finish() {
  if (finished_) return;
  finished_ = true;
  set_visible(false);
  closed_.emit();
}

}  // namespace tv::ui
