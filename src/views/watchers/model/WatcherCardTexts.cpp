// The watcher card's derived texts from the record and the shared date texts.
#include "views/watchers/model/WatcherCardTexts.hpp"

#include <algorithm>
#include <vector>

#include "models/DateFmt.hpp"
#include "platform/NumText.hpp"
#include "platform/TextSplit.hpp"

namespace tv {

namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The separator goes in front of every part but the first, so an empty list gives "" and one
    // part stands without a separator.
    if (i > 0) out += sep;
    out += parts[i];
  }
  return out;
}

std::string windowLine(std::string_view word, std::string_view from, std::string_view to) {
  return std::string(word) + " " + DateFmt::shortDate(from) + " – " + DateFmt::shortDate(to);
}

}  // namespace

// Works on the text as stored and does not pass it through Search::codes, unlike the origin in
// routeLine.
std::string prettyDests(std::string_view destination) { return joined(splitNonEmpty(destination, ','), ", "); }

std::string routeLine(const Search& s) {
  // Origins OSL and BGO with destination "CPH,,ARN" give "OSL, BGO → CPH, ARN" one way; the empty
  // piece between the commas is dropped.
  return joined(Search::codes(s.origin), ", ") + (s.isRoundTrip() ? " ⇄ " : " → ") + prettyDests(s.destination);
}

std::string cabinsLabel(const std::set<std::string>& cabins) {
  // The set is ordered by raw value, which need not match the order of the labels, so the labels
  // are collected first and sorted afterwards.
  std::vector<std::string> labels;
  for (const std::string& raw : cabins)
    if (auto c = Cabin::fromRawValue(raw)) labels.emplace_back(c->label());
  // Byte order of UTF-8 is code point order, so "Økonomi" sorts after the others.
  std::sort(labels.begin(), labels.end());
  return joined(labels, " · ");
}

std::string outboundLine(const Search& s) { return windowLine("Ut", s.dateFrom, s.dateTo); }

std::optional<std::string> returnLine(const Search& s) {
  // The return dates are not looked at for a one-way trip, so any text left in them never reaches
  // the card.
  if (!s.isRoundTrip()) return std::nullopt;
  return windowLine("Hjem", s.returnDateFrom, s.returnDateTo);
}

WatcherStatus watcherStatus(const Search& s, Date now) {
  // Paused is tested first and wins over the other two: a paused watcher shows "Pauset" even if it
  // has been checked before. The last line can then rely on lastChecked being set.
  if (!s.enabled) return {"Pauset", WatcherStatusKind::paused};
  if (!s.lastChecked) return {"Ikke sjekket enda", WatcherStatusKind::neverChecked};
  return {"Sjekket " + DateFmt::ago(s.lastChecked, now), WatcherStatusKind::checked};
}

std::int64_t hitCount(const std::map<std::int64_t, std::int64_t>& matchCounts, std::int64_t id) {
  const auto it = matchCounts.find(id);
  // Looks the id up without inserting it; a watcher missing from the map counts as 0 hits.
  return it == matchCounts.end() ? 0 : it->second;
}

WatcherCardTexts watcherCardTexts(const Search& s, const std::map<std::int64_t, std::int64_t>& matchCounts,
                                  Date now) {
  WatcherCardTexts t;
  t.displayName = s.displayName();
  t.airlineTag = s.includePartners ? "SAS + PARTNERE" : "SAS";
  t.routeLine = routeLine(s);
  t.outboundLine = outboundLine(s);
  t.returnLine = returnLine(s);
  t.cabinsLabel = cabinsLabel(s.cabins);
  t.status = watcherStatus(s, now);
  t.hitCount = hitCount(matchCounts, s.id);
  // Built from the field set just above, so the number and the badge cannot differ: 3 gives "3
  // treff" and 0 gives "0 treff".
  t.hitBadge = num::toText(t.hitCount) + " treff";
  t.opacity = s.enabled ? 1 : 0.6;
  return t;
}

}  // namespace tv
