// Notifier: every system notification of the application goes through here, and a new hit's cabin
// is announced at most once in three hours.
#include "support/Notifier.hpp"

#include <algorithm>
#include <vector>

#include "platform/NumText.hpp"
#include "store/Settings.hpp"
#include "support/LocaleNumber.hpp"
#include "support/NotifyChannel.hpp"

namespace tv {
namespace {

constexpr Date kRepeatWindow = 10800;  // three hours

std::function<Date()>& clock() {
  static std::function<Date()> now;
  return now;
}

Date now() { return clock() ? clock()() : dateNow(); }

// "Business · 2 seter · 45 000 poeng"; no points part below one point.
std::string fareLine(const Match& m) {
  std::string line = Cabin::display(m.cabin) + " · " + num::toText(m.seats) + " seter";
  if (m.points >= 1) line += " · " + groupedInteger(m.points) + " poeng";
  return line;
}

std::string timesLine(const Match& m) { return m.depart + " → " + m.arrive + " · " + m.stopsText; }

std::string cities(const Match& m) { return m.fromCity + " → " + m.toCity; }

}  // namespace

void Notifier::requestPermission() {}

void Notifier::setApplication(GApplication* app) { notifychannel::setApplication(app); }

void Notifier::post(std::string_view title, std::string_view body) {
  if (!settings::nativeNotify()) return;
  notifychannel::send(std::string(title), std::string(body));
}

std::map<std::string, Date>& Notifier::recentlyNotified() {
  static std::map<std::string, Date> recent;
  return recent;
}

bool Notifier::shouldNotify(const std::string& fareCabinKey) {
  Date t = now();
  auto& recent = recentlyNotified();
  auto it = recent.find(fareCabinKey);
  // A time in the future (the clock was set back) also suppresses; a suppressed attempt keeps the
  // window where it was.
  if (it != recent.end() && t - it->second < kRepeatWindow) return false;
  recent[fareCabinKey] = t;
  return true;
}

void Notifier::notifyNewFare(const Match& m) {
  if (!shouldNotify(m.fareCabinKey())) return;
  post("✈️ Ny bonusreise: " + cities(m), fareLine(m) + "\n" + timesLine(m));
}

void Notifier::notifyCommunityFare(const Match& m) {
  post("👥 Fellesskapet fant: " + cities(m),
       fareLine(m) + "\n" + timesLine(m) + " — book raskt, plassene forsvinner fort");
}

void Notifier::notifySoldOut(std::string_view label, const std::set<std::string>& cabins) {
  if (!settings::notifySoldout()) return;
  std::vector<std::string> labels;
  for (const auto& c : cabins) labels.push_back(Cabin::display(c));
  std::sort(labels.begin(), labels.end());  // byte order of UTF-8 is code-point order
  std::string joined;
  for (const auto& l : labels) joined += (joined.empty() ? "" : ", ") + l;
  post("🔴 Utsolgt", std::string(label) + "\n" + joined + " er ikke lenger tilgjengelig");
}

void Notifier::setClockForTesting(std::function<Date()> now) { clock() = std::move(now); }

void Notifier::forgetRecentForTesting() { recentlyNotified().clear(); }

}  // namespace tv
