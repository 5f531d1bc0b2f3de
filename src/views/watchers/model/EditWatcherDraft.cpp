// Seeding, the save rule and the saved record of the edit sheet.
#include "views/watchers/model/EditWatcherDraft.hpp"

#include "models/DateFmt.hpp"
#include "store/TextList.hpp"
#include "views/search/model/WatcherFormRules.hpp"

namespace tv {

namespace {

// The store keeps "OSL,CPH"; the field shows "OSL, CPH".
std::string spaced(const std::string& stored) {
  // Works one character at a time and adds a space after every comma, so text that already holds
  // "OSL, CPH" would come out with two spaces there.
  std::string out;
  for (char c : stored) {
    out += c;
    if (c == ',') out += ' ';
  }
  return out;
}

Date dayOr(const std::string& text, Date fallback) { return DateFmt::iso.parse(text).value_or(fallback); }

}  // namespace

EditWatcherDraft EditWatcherDraft::seeded(const Search& original, Date now) {
  EditWatcherDraft d;
  // The whole record is kept beside the editable fields, because toSearch() hands it to
  // savedWatcher together with the draft.
  d.original = original;
  d.name = original.name;
  d.origin = spaced(original.origin);
  d.destination = spaced(original.destination);
  d.cabins = original.cabins;
  d.minSeats = original.minSeats;
  d.maxStops = original.maxStops;
  d.includePartners = original.includePartners;
  d.roundTrip = original.isRoundTrip();
  // The order of these four matters, as each fallback reads a field set just above it. When
  // neither return text can be read, retFrom takes dateFrom and retTo then takes the same day.
  d.dateFrom = dayOr(original.dateFrom, now);
  d.dateTo = dayOr(original.dateTo, d.dateFrom);
  d.retFrom = dayOr(original.returnDateFrom, d.dateFrom);
  d.retTo = dayOr(original.returnDateTo, d.retFrom);
  return d;
}

std::string EditWatcherDraft::title() const { return "Rediger «" + original.displayName() + "»"; }

// The tv:: prefix is required: inside the struct the member of the same name hides the free
// function.
void EditWatcherDraft::toggleCabin(Cabin c) { tv::toggleCabin(cabins, c); }

bool EditWatcherDraft::canSave() const {
  // Spaces alone count as blank. Whether the text names real airports is not checked here.
  return !trimHorizontal(origin).empty() && !trimHorizontal(destination).empty();
}

Search EditWatcherDraft::toSearch() const { return savedWatcher(original, *this); }

}  // namespace tv
