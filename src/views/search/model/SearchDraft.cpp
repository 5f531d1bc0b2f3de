// The draft's rules and its save; the texts it logs and shows are in SearchDraftTexts.
#include "views/search/model/SearchDraft.hpp"

#include <vector>

#include "platform/TextSplit.hpp"
#include "store/TextList.hpp"
#include "views/search/model/LocalDays.hpp"
#include "views/search/model/SearchDraftTexts.hpp"
#include "views/search/model/WatcherFormRules.hpp"

namespace tv {

namespace {

// Takes `d` when it falls on another local day than `slot`.
bool takeDay(Date& slot, Date d) {
  // On the same day the slot keeps its old time of day as well, and the false result lets the
  // setters skip their flags.
  if (sameLocalDay(slot, d)) return false;
  slot = d;
  return true;
}

}  // namespace

SearchDraft::SearchDraft(Date now, Hooks hooks) : hooks_(std::move(hooks)) {
  v_.roundTrip = true;
  v_.origin = "OSL";
  v_.cabins = {std::string(Cabin(Cabin::business).rawValue())};
  // Unlike a new record's default, partners count for a watcher made on the card.
  v_.includePartners = true;
  // Both windows start out equal. They are written directly, not through the setters, so neither
  // counts as touched. Seats and stops keep the form's defaults, 1 and 2.
  v_.dateFrom = v_.retFrom = addLocalDays(now, 1);
  v_.dateTo = v_.retTo = addLocalDays(now, 60);
}

bool SearchDraft::hasCabin(Cabin c) const { return v_.cabins.count(std::string(c.rawValue())) > 0; }

bool SearchDraft::setDateFrom(Date d) {
  if (!takeDay(v_.dateFrom, d)) return false;
  outboundChanged();
  return true;
}

bool SearchDraft::setDateTo(Date d) {
  if (!takeDay(v_.dateTo, d)) return false;
  outboundChanged();
  return true;
}

bool SearchDraft::setRetFrom(Date d) {
  if (!takeDay(v_.retFrom, d)) return false;
  returnTouched_ = true;
  return true;
}

bool SearchDraft::setRetTo(Date d) {
  if (!takeDay(v_.retTo, d)) return false;
  returnTouched_ = true;
  return true;
}

void SearchDraft::outboundChanged() {
  outboundTouched_ = true;
  // The warning is about an untouched outbound window, so any change to that window withdraws it.
  // Changes to the return window leave it standing.
  windowWarning_ = false;
}

void SearchDraft::applyPreset(std::string_view name, std::string_view origin, std::string_view dests) {
  v_.name = name;
  v_.origin = origin;
  v_.destination = dests;
  v_.cabins = {std::string(Cabin(Cabin::business).rawValue())};
  v_.roundTrip = true;
}

void SearchDraft::swap(bool reduceMotion) {
  std::vector<std::string> parts = splitNonEmpty(v_.destination, ',');
  for (std::string& p : parts) p = trimHorizontal(p);
  // The old origin is copied before it is overwritten. Origin "OSL, CPH" with destination "JFK,
  // EWR" becomes origin "JFK" and destination "OSL, CPH, EWR". An empty destination leaves the
  // origin empty.
  std::string dest = v_.origin;
  for (std::size_t i = 1; i < parts.size(); ++i) dest += ", " + parts[i];
  v_.origin = parts.empty() ? std::string() : parts.front();
  v_.destination = std::move(dest);
  if (!reduceMotion) swapSpin_ = !swapSpin_;
}

// The qualifier is needed: the member's own name hides the free function.
void SearchDraft::toggleCabin(Cabin c) { tv::toggleCabin(v_.cabins, c); }

bool SearchDraft::inWarningCase() const {
  // The last condition limits the warning to one press: with it showing, the next press goes
  // through to the save.
  return v_.roundTrip && returnTouched_ && !outboundTouched_ && !windowWarning_;
}

void SearchDraft::submit() {
  // Logged before any flag changes, so the line shows the state that the press met.
  note(submitLogLine(*this));
  if (inWarningCase()) {
    note(kWarningShownLogLine);
    windowWarning_ = true;
    return;
  }
  save();
}

void SearchDraft::useReturnWindowForOutbound() {
  // Two separate statements, so the second end is copied even when the first already moved. The
  // setters would set the touched flag too early, and save would clear it again.
  const bool fromMoved = takeDay(v_.dateFrom, v_.retFrom);
  const bool toMoved = takeDay(v_.dateTo, v_.retTo);
  save();
  // The change rule sees the new outbound dates only after the save has cleared the flags.
  if (fromMoved || toMoved) outboundChanged();
}

void SearchDraft::save() {
  const Search s = toSearch();
  // The hook runs before anything is cleared and gets a finished record. Origin, cabins and both
  // windows stay for the next watcher.
  if (hooks_.store) hooks_.store(s);
  v_.name.clear();
  v_.destination.clear();
  outboundTouched_ = returnTouched_ = windowWarning_ = false;
}

Search SearchDraft::toSearch() const { return savedWatcher(Search{}, v_); }

void SearchDraft::note(std::string_view line) const {
  if (hooks_.note) hooks_.note(line);
}

}  // namespace tv
