// The body is one keyed list of rows in one box: the empty state, region headings and journey
// sections, each row's gap set by what stands before it, so a journey keeps its widget when the
// order moves it between a region section and the flat list.
#include "views/hits/HitsPageView.hpp"

#include <gtkmm/image.h>
#include <gtkmm/window.h>

#include <unordered_map>

#include "store/Database.hpp"
#include "views/hits/InPlace.hpp"
#include "views/hits/model/Journeys.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {

constexpr int kPadding = 22;
constexpr int kSectionGap = 18;  // between the region sections and between the flat list's journeys
constexpr int kInSectionGap = 10;
constexpr int kHeadingTop = 4;

// The prefixes keep the three kinds of row apart, so a journey whose id equals a region's title
// still gets its own key. layout() relies on this when it casts a widget by its row's kind.
const std::string kEmptyKey = "e";
std::string regionKey(Region r) { return "r:" + std::string(r.title()); }
std::string journeyKey(const std::string& id) { return "j:" + id; }

// The sparkles over the empty state's text, centred across the whole width.
class EmptyState : public Gtk::Box {
public:
  EmptyState() : Gtk::Box(Gtk::Orientation::VERTICAL, 6) {
    add_css_class("tl-hits-empty");
    set_hexpand(true);
    Gtk::Image* icon = symbolImage("sparkles", 26);
    icon->add_css_class("tl-empty-icon");
    icon->set_halign(Gtk::Align::CENTER);
    text.add_css_class("tl-empty-text");
    text.set_wrap(true);
    text.set_justify(Gtk::Justification::CENTER);
    text.set_halign(Gtk::Align::CENTER);
    append(*icon);
    append(text);
  }
  Gtk::Label text;
};

// A type of its own, so regionHeadings() can tell headings from the other children of the body.
class RegionHeading : public Gtk::Label {
public:
  explicit RegionHeading(Region r) : Gtk::Label(std::string(r.title())) {
    add_css_class("tl-region-heading");
    set_xalign(0);
    set_halign(Gtk::Align::START);
  }
};

// One row of the body and the gap above it.
struct Row {
  std::string key;
  int marginTop = 0;
  std::optional<Region> region;
  // Points into vectors held by layout(), so a Row must not outlive that call. A row with neither
  // a region nor a journey is the empty state.
  JourneyGroup* journey = nullptr;
};

}  // namespace

HitsPageView::HitsPageView(AppState& state) : state_(state) {
  tlPage(*this);
  add_css_class("tl-hits-page");
  column_.set_margin(kPadding);
  column_.append(bar_);
  column_.append(body_);
  clamp_.setChild(&column_);
  clamp_.set_hexpand(true);
  set_child(clamp_);

  bar_.signalWatcherChosen().connect(sigc::mem_fun(*this, &HitsPageView::chooseWatcher));
  bar_.signalSortOrder().connect(sigc::mem_fun(*this, &HitsPageView::chooseSortOrder));
  bar_.signalCardOrder().connect(sigc::mem_fun(*this, &HitsPageView::chooseCardOrder));
  bar_.signalHideSoldOut().connect(sigc::mem_fun(*this, &HitsPageView::chooseHideSoldOut));
  bar_.signalClear().connect(sigc::mem_fun(*this, &HitsPageView::askToClear));
  signal_map().connect(sigc::mem_fun(*this, &HitsPageView::appeared));
  signal_unmap().connect(sigc::mem_fun(*this, &HitsPageView::disappeared));

  follow_.follow(state_.signalMatches()).follow(state_.signalCommunityHits()).follow(state_.signalSearches());
  follow_.syncNow();
}

HitsPageView::~HitsPageView() {
  follow_.stop();
  // confirmClearing() holds a bare pointer to this page, so its task must not run on after the
  // page is gone.
  tasks_.cancelAll();
}

// The view fields are compared first, and the lists only if those are equal. Anything else that
// comes to shape the rows must be added here and in rememberInputs(), or a change to it would not
// be drawn.
bool HitsPageView::inputsChanged() const {
  return last_.watcherFilter != view_.watcherFilter || last_.sortOrder != view_.sortOrder ||
         last_.cardOrder != view_.cardOrder || last_.hideSoldOut != view_.hideSoldOut ||
         last_.searches != state_.searches() || last_.matches != state_.matches() ||
         last_.communityHits != state_.communityHits();
}

void HitsPageView::rememberInputs() {
  last_.matches = state_.matches();
  last_.communityHits = state_.communityHits();
  last_.searches = state_.searches();
  last_.watcherFilter = view_.watcherFilter;
  last_.sortOrder = view_.sortOrder;
  last_.cardOrder = view_.cardOrder;
  last_.hideSoldOut = view_.hideSoldOut;
}

void HitsPageView::sync() {
  const Date now = dateNow();
  // A reload that changed nothing (every pass ends in one) leaves the journeys as they stand; only
  // the open cards' age texts and colours move on with the clock.
  if (synced_ && !inputsChanged()) {
    for (JourneySectionView* j : shown_) j->refreshTimes(now);
    return;
  }
  // Without this flag, a first run with no hits could find its inputs equal to the fresh last_ and
  // never build the empty state.
  synced_ = true;
  rememberInputs();
  std::vector<Match> shown = HitsPage::filtered(state_.matches(), state_.communityHits(), view_);
  // The count is of the filtered hits, but clearing depends on the stored ones, since it deletes
  // them whatever the filter. This must run before `shown` is moved from below.
  bar_.sync(HitsPage::watcherChoices(state_.searches()), view_, shown.size(), HitsPage::canClear(state_.matches()));
  bodyKind_ = HitsPage::body(shown.empty(), view_.sortOrder);
  std::vector<JourneyGroup> journeys;
  if (bodyKind_ != HitsPage::Body::emptyState) journeys = HitsPage::journeys(std::move(shown), state_.searches(), view_);
  layout(std::move(journeys), now);
}

// Works in two steps: it lists the rows wanted for bodyKind_, then has rows_ match widgets to
// their keys, making one where a key is new and filling it from its row.
void HitsPageView::layout(std::vector<JourneyGroup> journeys, double now) {
  std::vector<Row> rows;
  // Declared outside the switch because the rows point at journeys inside it, and they are read
  // until rows_.sync() returns.
  std::vector<HitsPage::RegionSection> sections;
  switch (bodyKind_) {
    case HitsPage::Body::emptyState:
      rows.push_back({kEmptyKey, 0, std::nullopt, nullptr});
      break;
    case HitsPage::Body::regionSections:
      sections = HitsPage::regionSections(std::move(journeys));
      for (auto& s : sections) {
        // The first heading gets 0 + 4 = 4 above it, a later one 18 + 4 = 22, and each journey
        // under a heading 10.
        rows.push_back({regionKey(s.region), (rows.empty() ? 0 : kSectionGap) + kHeadingTop, s.region, nullptr});
        for (auto& j : s.journeys) rows.push_back({journeyKey(j.id), kInSectionGap, std::nullopt, &j});
      }
      break;
    case HitsPage::Body::journeyList:
      for (auto& j : journeys) rows.push_back({journeyKey(j.id), rows.empty() ? 0 : kSectionGap, std::nullopt, &j});
      break;
  }
  std::vector<std::string> keys;
  std::unordered_map<std::string, const Row*> byKey;
  keys.reserve(rows.size());
  for (const Row& r : rows) {
    keys.push_back(r.key);
    // Points into `rows`, so nothing may be added to `rows` from here on. For a repeated key the
    // first row wins.
    byKey.emplace(r.key, &r);
  }
  std::vector<JourneySectionView*> shownNow;
  rows_.sync(
      keys,
      [&](const std::string& key) -> std::unique_ptr<Gtk::Widget> {
        const Row& r = *byKey.at(key);
        if (r.journey) return std::make_unique<JourneySectionView>(state_, HitsPage::expandedBinding(view_, r.journey->id));
        if (r.region) return std::make_unique<RegionHeading>(*r.region);
        return std::make_unique<EmptyState>();
      },
      [&](Gtk::Widget& w, const std::string& key) {
        const Row& r = *byKey.at(key);
        // Set on each update, as a kept journey may move: 10 in a region section becomes 18 in the
        // flat list, or 0 at its top.
        w.set_margin_top(r.marginTop);
        if (r.journey) {
          auto& section = static_cast<JourneySectionView&>(w);
          // The journey is moved out of its row, so nothing after this may read it.
          section.sync(std::move(*r.journey), now);
          shownNow.push_back(&section);
        } else if (!r.region) {
          setText(static_cast<EmptyState&>(w).text, HitsPage::emptyStateText(state_.matches()));
        }
      });
  // Replaced only once the rows are in place, so a later refreshTimes() runs on the sections of
  // this layout and not on ones it dropped.
  shown_ = std::move(shownNow);
}

// Null unless the empty state is showing.
Gtk::Label* HitsPageView::emptyText() const {
  auto* e = dynamic_cast<EmptyState*>(rows_.find(kEmptyKey));
  return e ? &e->text : nullptr;
}

std::vector<Gtk::Label*> HitsPageView::regionHeadings() const {
  std::vector<Gtk::Label*> out;
  for (const Gtk::Widget* w = body_.get_first_child(); w; w = w->get_next_sibling())
    if (auto* h = dynamic_cast<const RegionHeading*>(w)) out.push_back(const_cast<RegionHeading*>(h));
  return out;
}

JourneySectionView* HitsPageView::journey(const std::string& id) const {
  return dynamic_cast<JourneySectionView*>(rows_.find(journeyKey(id)));
}

// Like the other choices, this only changes view_ and schedules a sync; the bar and the rows then
// both follow from view_.
void HitsPageView::chooseWatcher(std::optional<std::int64_t> id) {
  view_.watcherFilter = id;
  follow_.schedule();
}

void HitsPageView::chooseSortOrder(HitsPage::SortOrder order) {
  HitsPage::setSortOrder(view_, order);
  follow_.schedule();
}

void HitsPageView::chooseCardOrder(HitsPage::CardOrder order) {
  view_.cardOrder = order;
  follow_.schedule();
}

void HitsPageView::chooseHideSoldOut(bool hide) {
  view_.hideSoldOut = hide;
  follow_.schedule();
}

void HitsPageView::askToClear() {
  // confirmClear also guards against a second dialog: it is set before the task starts and dropped
  // once the answer is in.
  if (view_.confirmClear) return;
  view_.confirmClear = true;
  tasks_.start("treff: toem", confirmClearing(this));
}

Task<void> HitsPageView::confirmClearing(HitsPageView* self) {
  MessageDialog ask(dynamic_cast<Gtk::Window*>(self->get_root()), std::string(HitsPage::kConfirmTitle),
                    std::string(HitsPage::kConfirmMessage));
  ask.addResponse("cancel", std::string(HitsPage::kConfirmCancel));
  ask.addResponse("delete", std::string(HitsPage::kConfirmDelete), ResponseLook::destructive);
  // Closing the dialog without a button counts as cancel, so it deletes nothing.
  ask.setCloseResponse("cancel");
  self->confirmation_ = &ask;
  auto answer = ask.choose();  // named: see the note in platform/GioAwait.hpp
  std::string chosen = co_await std::move(answer);
  self->confirmation_ = nullptr;
  self->view_.confirmClear = false;
  if (chosen == "delete") self->clearAllHits();
}

void HitsPageView::clearAllHits() {
  // Every stored hit goes, whatever the filter shows; the seen fares stay, so what was already
  // found is not announced again.
  Database::shared().execute("DELETE FROM matches");
  // The delete bypasses the state, which has to read the database again before the page can show
  // the change.
  state_.reload();
}

void HitsPageView::appeared() {
  // The earlier refresh is cancelled first, so showing the page again does not leave two of them
  // waiting.
  refresh_.cancel();
  refresh_ = tasks_.start("treff: delte treff", refreshShared(&state_));
}

void HitsPageView::disappeared() {
  // A refresh still waiting ends without a result, so the shared hits stay as they were.
  refresh_.cancel();
}

Task<void> HitsPageView::refreshShared(AppState* state) {
  auto refresh = state->refreshCommunity();
  co_await std::move(refresh);
}

}  // namespace tv::ui
