// The draft's rules and its save; the texts it logs and shows are in SearchDraftTexts.
#include "views/search/model/SearchDraft.hpp"

#include <vector>

#include "models/DateFmt.hpp"
#include "platform/TextSplit.hpp"
#include "store/TextList.hpp"
#include "views/search/model/LocalDays.hpp"
#include "views/search/model/SearchDraftTexts.hpp"
#include "views/search/model/WatcherFormRules.hpp"

namespace tv {

namespace {

// Takes `d` when it falls on another local day than `slot`.
bool takeDay(Date& slot, Date d) {
  if (sameLocalDay(slot, d)) return false;
  slot = d;
  return true;
}

}  // namespace

SearchDraft::SearchDraft(Date now, Hooks hooks)
    : hooks_(std::move(hooks)),
      dateFrom_(addLocalDays(now, 1)),
      dateTo_(addLocalDays(now, 60)),
      retFrom_(dateFrom_),
      retTo_(dateTo_) {}

bool SearchDraft::hasCabin(Cabin c) const { return cabins_.count(std::string(c.rawValue())) > 0; }

bool SearchDraft::setDateFrom(Date d) {
  if (!takeDay(dateFrom_, d)) return false;
  outboundChanged();
  return true;
}

bool SearchDraft::setDateTo(Date d) {
  if (!takeDay(dateTo_, d)) return false;
  outboundChanged();
  return true;
}

bool SearchDraft::setRetFrom(Date d) {
  if (!takeDay(retFrom_, d)) return false;
  returnTouched_ = true;
  return true;
}

bool SearchDraft::setRetTo(Date d) {
  if (!takeDay(retTo_, d)) return false;
  returnTouched_ = true;
  return true;
}

void SearchDraft::outboundChanged() {
  outboundTouched_ = true;
  windowWarning_ = false;
}

void SearchDraft::applyPreset(std::string_view name, std::string_view origin, std::string_view dests) {
  name_ = name;
  origin_ = origin;
  destination_ = dests;
  cabins_ = {std::string(Cabin(Cabin::business).rawValue())};
  roundTrip_ = true;
}

void SearchDraft::swap(bool reduceMotion) {
  std::vector<std::string> parts = splitNonEmpty(destination_, ',');
  for (std::string& p : parts) p = trimHorizontal(p);
  std::string dest = origin_;
  for (std::size_t i = 1; i < parts.size(); ++i) dest += ", " + parts[i];
  origin_ = parts.empty() ? std::string() : parts.front();
  destination_ = std::move(dest);
  if (!reduceMotion) swapSpin_ = !swapSpin_;
}

void SearchDraft::toggleCabin(Cabin c) { tv::toggleCabin(cabins_, c); }

bool SearchDraft::inWarningCase() const {
  return roundTrip_ && returnTouched_ && !outboundTouched_ && !windowWarning_;
}

void SearchDraft::submit() {
  note(submitLogLine(*this));
  if (inWarningCase()) {
    note(kWarningShownLogLine);
    windowWarning_ = true;
    return;
  }
  save();
}

void SearchDraft::useReturnWindowForOutbound() {
  const bool fromMoved = takeDay(dateFrom_, retFrom_);
  const bool toMoved = takeDay(dateTo_, retTo_);
  save();
  // The change rule sees the new outbound dates only after the save has cleared the flags.
  if (fromMoved || toMoved) outboundChanged();
}

void SearchDraft::save() {
  const Search s = toSearch();
  if (hooks_.store) hooks_.store(s);
  name_.clear();
  destination_.clear();
  outboundTouched_ = returnTouched_ = windowWarning_ = false;
}

Search SearchDraft::toSearch() const {
  Search s;
  s.name = name_;
  s.origin = savedCodeList(origin_);
  s.destination = savedCodeList(destination_);
  s.cabins = savedCabins(cabins_);
  s.minSeats = minSeats_;
  s.maxStops = maxStops_;
  s.dateFrom = DateFmt::iso.format(dateFrom_);
  s.dateTo = DateFmt::iso.format(dateTo_);
  if (roundTrip_) {
    s.returnDateFrom = DateFmt::iso.format(retFrom_);
    s.returnDateTo = DateFmt::iso.format(retTo_);
  }
  s.includePartners = includePartners_;
  return s;
}

void SearchDraft::note(std::string_view line) const {
  if (hooks_.note) hooks_.note(line);
}

}  // namespace tv
