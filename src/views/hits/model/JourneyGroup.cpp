// A journey's header values, each a walk over its hits in both directions.
#include "views/hits/model/JourneyGroup.hpp"

#include "platform/TextSplit.hpp"

namespace tv {

namespace {

template <typename F>
void eachHit(const JourneyGroup& j, F&& f) {
  for (const Match& m : j.out) f(m);
  for (const Match& m : j.ret) f(m);
}

}  // namespace

std::optional<std::int64_t> JourneyGroup::cheapest() const {
  std::optional<std::int64_t> best;
  eachHit(*this, [&](const Match& m) {
    // Points of 0 or less never count as a price: unsold hits at 0 and 30000 with a sold-out one
    // at 25000 give 30000. `!best` must come before `*best`, which is empty until the first match.
    if (!m.soldOut && m.points >= 1 && (!best || m.points < *best)) best = m.points;
  });
  return best;
}

std::optional<Date> JourneyGroup::newest() const {
  std::optional<Date> latest;
  eachHit(*this, [&](const Match& m) {
    // With no sold-out test, a sold-out record can also move its journey up when journeys are
    // ordered by newest.
    if (!latest || m.foundAt > *latest) latest = m.foundAt;
  });
  return latest;
}

std::int64_t JourneyGroup::activeCount() const {
  std::int64_t n = 0;
  eachHit(*this, [&](const Match& m) { n += m.soldOut ? 0 : 1; });
  return n;
}

std::int64_t JourneyGroup::soldOutCount() const {
  std::int64_t n = 0;
  eachHit(*this, [&](const Match& m) { n += m.soldOut ? 1 : 0; });
  return n;
}

std::optional<std::string> JourneyGroup::dateSpan() const {
  std::optional<std::string> first, last;
  eachHit(*this, [&](const Match& m) {
    if (m.soldOut || m.travelDate.empty()) return;
    // Comparing as text gives calendar order only while days are written year first with zero
    // padding: "2025-12-30" sorts before "2026-01-02".
    if (!first || m.travelDate < *first) first = m.travelDate;
    if (!last || *last < m.travelDate) last = m.travelDate;
  });
  // The first accepted hit sets both ends, so testing `first` covers `last` too.
  if (!first) return std::nullopt;
  // Compares the full days, since the short text drops the year.
  if (*first == *last) return journeyDayText(*first);
  return journeyDayText(*first) + " – " + journeyDayText(*last);
}

std::string journeyDayText(std::string_view travelDate) {
  auto pieces = splitNonEmpty(travelDate, '-');
  if (pieces.size() != 3) return std::string(travelDate);
  return pieces[2] + "." + pieces[1];
}

}  // namespace tv
