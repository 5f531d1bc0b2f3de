// The card's layout and its wiring to the draft. Every control writes the draft and asks for a
// sync; the sync writes each control only where it differs, so nothing the user is doing is undone.
#include "views/search/BoardingPassSearchCard.hpp"

#include "models/TLLog.hpp"
#include "platform/ui/ReduceMotion.hpp"
#include "views/search/model/CardChoices.hpp"
#include "views/search/model/SearchDraftTexts.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {

constexpr int kHalfPadding = 24;
constexpr int kOriginWidth = 240;
constexpr int kFieldGap = 20;
// About as long as the draft's spring (0.5 s response, 0.85 damping) takes to settle visibly.
constexpr unsigned kRevealMs = 350;
constexpr int kWarningSpacing = 6;

// The second hook keeps a reference to `state`, not a copy, so the application state must outlive
// the draft and with it the card.
SearchDraft::Hooks hooksFor(AppState& state) {
  return {[](std::string_view line) { TLLog::note(line); }, [&state](const Search& s) { state.addSearchAndRun(s); }};
}

// Leaves the label alone when the text is already right, since `sync()` runs after each edit,
// keystrokes included.
void setTextIfChanged(Gtk::Label& l, std::string_view text) {
  if (l.get_text().raw() != text) l.set_text(std::string(text));
}

// Hands back the address of the label it was given, so a caller can style and append it in one
// expression; the label still belongs to the card.
Gtk::Label* caption(Gtk::Label& l, const Glib::ustring& text) {
  l.set_text(text);
  l.add_css_class("tl-caption");
  l.set_xalign(0);
  l.set_halign(Gtk::Align::START);
  return &l;
}

}  // namespace

// The order of the steps matters: the build methods fill the pointer arrays of pills and chips,
// which `connectControls()` and `sync()` dereference without a check. The closing `sync()` gives
// the controls their first values from the draft, whose clock is read just once, here.
BoardingPassSearchCard::BoardingPassSearchCard(AppState& state, Clock now)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      draft_(now(), hooksFor(state)),
      origin_("FRA — ÉN ELLER FLERE", true),
      destination_("TIL — FLERE BYER", true),
      outbound_("AVREISE-VINDU"),
      return_("HJEMREISE-VINDU") {
  add_css_class("tl-search-card");
  tlCard(*this);
  buildUpperHalf();
  append(upper_);
  // Straight in the card, at its full width: the notches sit on the card's side edges.
  append(divider_);
  buildLowerHalf();
  append(lower_);
  connectControls();
  sync();
}

BoardingPassSearchCard::~BoardingPassSearchCard() = default;

void BoardingPassSearchCard::buildUpperHalf() {
  upper_.set_margin(kHalfPadding);

  title_.set_text("Hvor vil du reise?");
  title_.add_css_class("tl-search-title");
  title_.set_xalign(0);
  subtitle_.set_text("Søk én gang — Tarvolind overvåker og sier fra når saver-plasser dukker opp.");
  subtitle_.add_css_class("tl-search-subtitle");
  subtitle_.set_xalign(0);
  subtitle_.set_wrap(true);
  titles_.append(title_);
  titles_.append(subtitle_);
  titles_.set_hexpand(true);
  titles_.set_valign(Gtk::Align::START);
  header_.append(titles_);
  // Chip and preset share an index, here and in the click handler, so `kSearchPresets` needs at
  // least as many entries as `presets_` has slots.
  for (std::size_t i = 0; i < presets_.size(); ++i) {
    presets_[i] = std::make_unique<CardPill>(std::string(kSearchPresets[i].chip), "tl-preset-chip");
    presetRow_.append(*presets_[i]);
  }
  presetRow_.set_valign(Gtk::Align::START);
  header_.append(presetRow_);
  upper_.append(header_);

  // `tripPill(true)` returns slot 0, so the round-trip entry has to stay first in `kTripPills`.
  for (std::size_t i = 0; i < tripPills_.size(); ++i) {
    tripPills_[i] = std::make_unique<CardPill>(std::string(kTripPills[i].text), "tl-trip-pill");
    tripPicker_.append(*tripPills_[i]);
  }
  tripPicker_.add_css_class("tl-trip-picker");
  tripPicker_.set_halign(Gtk::Align::START);
  upper_.append(tripPicker_);

  origin_.set_size_request(kOriginWidth, -1);
  // The entry inside the field expands, and GTK passes that wish up to parents that have not set
  // their own. The explicit false stops it here, so the spare width of the route goes to the
  // destination and the origin stays near its 240.
  origin_.set_hexpand(false);
  origin_.set_valign(Gtk::Align::CENTER);
  destination_.set_hexpand(true);
  destination_.set_valign(Gtk::Align::CENTER);
  route_.append(origin_);
  route_.append(swap_);
  route_.append(destination_);
  upper_.append(route_);
}

void BoardingPassSearchCard::buildLowerHalf() {
  lower_.set_margin(kHalfPadding);

  // The return field brings its own gap, so the columns close up when it slides away.
  return_.set_margin_start(kFieldGap);
  returnReveal_.set_child(return_);
  returnReveal_.set_transition_type(Gtk::RevealerTransitionType::SLIDE_RIGHT);
  returnReveal_.set_transition_duration(kRevealMs);
  windows_.append(outbound_);
  windows_.append(returnReveal_);
  windows_.set_valign(Gtk::Align::END);
  windowsRow_.append(windows_);

  cabinColumn_.append(*caption(cabinCaption_, "KLASSE"));
  // The slot comes from the cabin's own number and the place in the row from the order of
  // `allCases`. `cabinChip()` looks up by the same number, so each cabin's value must stay below
  // the array's size of 4.
  for (Cabin c : Cabin::allCases) {
    auto& chip = cabins_[static_cast<std::size_t>(c)];
    chip = std::make_unique<CabinChip>(c);
    cabinRow_.append(*chip);
  }
  cabinColumn_.append(cabinRow_);
  cabinColumn_.set_valign(Gtk::Align::END);
  options_.append(cabinColumn_);

  // An empty caption line, so the button lines up with the fields beside it.
  moreColumn_.append(*caption(moreCaption_, " "));
  moreColumn_.append(more_);
  moreColumn_.set_valign(Gtk::Align::END);
  options_.append(moreColumn_);
  options_.set_valign(Gtk::Align::END);
  windowsRow_.append(options_);
  lower_.append(windowsRow_);

  warningText_.add_css_class("tl-window-warning");
  warningText_.set_wrap(true);
  // Breaks inside a word when the word alone is wider than the line, so a long one cannot push the
  // block past its clamp.
  warningText_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  warningText_.set_justify(Gtk::Justification::RIGHT);
  warningText_.set_xalign(1);
  warningClamp_.setChild(&warningText_);
  warningClamp_.set_halign(Gtk::Align::END);
  warningButton_.add_css_class("tl-warning-button");
  warningButton_.set_halign(Gtk::Align::END);
  warning_.append(warningClamp_);
  warning_.append(warningButton_);
  warning_.set_halign(Gtk::Align::END);
  // The spacing under the block goes with it, so the hidden block leaves no gap.
  warning_.set_margin_bottom(kWarningSpacing);
  warningReveal_.set_child(warning_);
  warningReveal_.set_transition_type(Gtk::RevealerTransitionType::SLIDE_DOWN);
  warningReveal_.set_halign(Gtk::Align::END);

  search_.set_halign(Gtk::Align::END);
  caption_.add_css_class("tl-caption-text");
  caption_.add_css_class("tl-tertiary");
  caption_.set_halign(Gtk::Align::END);
  caption_.set_margin_top(kWarningSpacing);
  searchColumn_.append(warningReveal_);
  searchColumn_.append(search_);
  searchColumn_.append(caption_);
  searchColumn_.set_halign(Gtk::Align::END);
  // Expanding takes the row's spare width, and the end alignment then places the column at the
  // right edge of it.
  searchColumn_.set_hexpand(true);
  searchRow_.append(searchColumn_);
  lower_.append(searchRow_);
}

// Apart from the two focus handlers, each control goes through `act()`, so a change of the draft
// is followed by a sync. Lambdas that capture by reference rely on `act()` running them before it
// returns.
void BoardingPassSearchCard::connectControls() {
  for (std::size_t i = 0; i < presets_.size(); ++i)
    presets_[i]->signal_clicked().connect([this, i] { act([this, i] { draft_.applyPreset(kSearchPresets[i]); }); });
  for (std::size_t i = 0; i < tripPills_.size(); ++i)
    tripPills_[i]->signal_clicked().connect([this, i] { act([this, i] { draft_.setRoundTrip(kTripPills[i].roundTrip); }); });

  origin_.signalCodeChanged().connect([this](const std::string& t) { act([&] { draft_.setOrigin(t); }); });
  destination_.signalCodeChanged().connect([this](const std::string& t) { act([&] { draft_.setDestination(t); }); });
  origin_.signalFocusChanged().connect([this](bool f) { fieldFocus(SearchDraft::Field::from, f); });
  destination_.signalFocusChanged().connect([this](bool f) { fieldFocus(SearchDraft::Field::to, f); });
  swap_.signal_clicked().connect([this] { act([this] { draft_.swap(ReduceMotion::onFor(*this)); }); });

  outbound_.signalFromChanged().connect([this](Date d) { act([&] { draft_.setDateFrom(d); }); });
  outbound_.signalToChanged().connect([this](Date d) { act([&] { draft_.setDateTo(d); }); });
  return_.signalFromChanged().connect([this](Date d) { act([&] { draft_.setRetFrom(d); }); });
  return_.signalToChanged().connect([this](Date d) { act([&] { draft_.setRetTo(d); }); });

  for (auto& chip : cabins_) {
    // The raw pointer stays valid because `cabins_` owns the chip and its slots are filled once,
    // before the handlers are connected.
    CabinChip* c = chip.get();
    c->signal_clicked().connect([this, c] { act([this, c] { draft_.toggleCabin(c->cabin()); }); });
  }
  more_.signalChanged().connect([this](const MoreOptions& o) {
    // All four values go in before the one sync. A sync after `setName` alone would write the
    // draft's old values back: with stops just changed from 1 to 2, the control would jump back to
    // 1.
    act([&] {
      draft_.setName(o.name);
      draft_.setMinSeats(o.minSeats);
      draft_.setMaxStops(o.maxStops);
      draft_.setIncludePartners(o.includePartners);
    });
  });

  search_.signal_clicked().connect([this] { act([this] { draft_.submit(); }); });
  warningButton_.signal_clicked().connect([this] { act([this] { draft_.useReturnWindowForOutbound(); }); });
}

// Works whichever focus signal comes first when the user moves from origin to destination. If `to`
// gains first, the draft holds `to`, and the late loss of `from` no longer matches and clears
// nothing. If `from` loses first, the draft goes to none and then to `to`.
void BoardingPassSearchCard::fieldFocus(SearchDraft::Field field, bool focused) {
  if (focused) {
    draft_.setFocused(field);
  } else if (draft_.focused() == field) {
    draft_.setFocused(std::nullopt);
  }
}

// No loop arises from the sync: the setters it calls on the fields and the options do not report
// back as user edits.
void BoardingPassSearchCard::act(const std::function<void()>& change) {
  change();
  sync();
}

void BoardingPassSearchCard::showWarning(bool shown) {
  // Compares with the requested state, not with what is on screen, so a sync in the middle of the
  // slide does not restart it. `warningShown()` in contrast turns true only when the slide has
  // ended.
  if (warningReveal_.get_reveal_child() == shown) return;
  // Only the showing is animated: a save, the warning's own action or a new outbound window change
  // the draft without animation, so the warning goes at once.
  warningReveal_.set_transition_duration(shown ? kRevealMs : 0);
  // Must follow the duration, which the revealer uses when the change starts: showing takes 350
  // ms, hiding 0.
  warningReveal_.set_reveal_child(shown);
}

// Safe to call at any time, as it reads the draft and changes only widgets. A control added to the
// card needs its line here, or it will go stale when a preset or another control changes the
// draft.
void BoardingPassSearchCard::sync() {
  for (std::size_t i = 0; i < tripPills_.size(); ++i) tripPills_[i]->setSelected(draft_.roundTrip() == kTripPills[i].roundTrip);
  // Does nothing when the entry already holds this text, which keeps the caret in place while the
  // user types.
  origin_.setCode(draft_.origin());
  destination_.setCode(draft_.destination());
  swap_.setTurned(draft_.swapSpin(), !ReduceMotion::onFor(*this));

  outbound_.setWindow(draft_.dateFrom(), draft_.dateTo());
  // Written for one-way trips too, so the field already shows the right days when it slides in.
  return_.setWindow(draft_.retFrom(), draft_.retTo());
  returnReveal_.set_reveal_child(draft_.roundTrip());
  for (auto& chip : cabins_) chip->setSelected(draft_.hasCabin(chip->cabin()));
  // The casts are needed because braces refuse a narrowing conversion to the `int` fields.
  more_.setOptions({draft_.name(), static_cast<int>(draft_.minSeats()), static_cast<int>(draft_.maxStops()),
                    draft_.includePartners()});

  // Text and button label are set before the reveal, so the block slides in with its final content
  // and size.
  setTextIfChanged(warningText_, windowWarningText(draft_));
  const std::string button = windowWarningButtonText(draft_);
  if (warningButton_.get_label().raw() != button) warningButton_.set_label(button);
  showWarning(draft_.windowWarning());
  search_.setDisabled(draft_.searchDisabled());
  setTextIfChanged(caption_, searchCaption(draft_));
}

}  // namespace tv::ui
