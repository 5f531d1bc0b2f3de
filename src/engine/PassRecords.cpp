// Building the pass's hits and sold-out records from fares.
#include "engine/PassRecords.hpp"

#include "models/DateFmt.hpp"
#include "platform/NumText.hpp"
#include "platform/Utf8.hpp"

namespace tv::passrec {

namespace {
std::string joined(const auto& items) {
  std::string out;
  for (const auto& s : items) {
    if (!out.empty()) out += ",";
    out += s;
  }
  return out;
}
}  // namespace

std::string stopsText(const Fare& f) {
  if (f.numberOfStops == 0) return "direkte";
  return num::toText(f.numberOfStops) + " stopp (" + joined(f.stops) + ")";
}

std::string seenLabel(const Fare& f) { return f.route + " " + f.date + " · " + f.flight; }

Match newHit(const Fare& f, std::int64_t searchId, const std::string& cabin, std::int64_t seats, Date now) {
  Match m;
  m.searchId = searchId;
  m.key = f.key;
  m.route = f.route;
  m.fromCity = f.fromCity;
  m.toCity = f.toCity;
  m.depart = DateFmt::compact(f.localDepart);
  m.arrive = DateFmt::compact(f.localArrive);
  m.stopsText = stopsText(f);
  m.flight = f.flight;
  m.durationMinutes = f.durationMinutes;
  m.cabin = cabin;
  m.seats = seats;
  auto p = f.saverPoints.find(cabin);
  m.points = p == f.saverPoints.end() ? 0 : p->second;
  m.travelDate = f.date;
  m.bookingURL = f.bookingURL;
  m.soldOut = false;
  m.foundAt = now;
  m.isCommunity = false;
  return m;
}

Match soldOutRecord(std::int64_t searchId, const std::string& fareKey, const std::string& label,
                    const std::set<std::string>& cabins, Date now) {
  Match m;
  m.searchId = searchId;
  m.key = fareKey + ":soldout";
  m.route = label;
  m.cabin = joined(cabins);  // a std::set is already sorted ascending
  // The key's day; cut by characters so a malformed key never leaves a broken UTF-8 sequence.
  m.travelDate = utf8::prefix(utf8::makeValid(fareKey), 10);
  m.soldOut = true;
  m.foundAt = now;
  return m;
}

}  // namespace tv::passrec
