// The dashboard's derived texts and choices; counts as plain digits, times in the user's locale.
#include "views/dashboard/model/DashboardModel.hpp"

#include <algorithm>

#include "models/TimeFmt.hpp"
#include "platform/NumText.hpp"

namespace tv::Dashboard {

// Turns the watcher list, today's hit count, the last pass and the login status into finished
// texts and choices, in functions that keep no state of their own. statCards() assembles the tiles
// and takes two of its texts from the last-check helpers and one from pausedText(). warning()
// picks what needs attention, and pollErrorText() words the pollErrors choice.
std::string pausedText(const std::vector<Search>& searches) {
  auto paused = std::count_if(searches.begin(), searches.end(), [](const Search& s) { return !s.enabled; });
  if (paused == 0) return "aktive";
  return "aktive · " + num::toText(static_cast<std::int64_t>(paused)) + " pauset";
}

std::string lastCheckValue(const std::optional<PollSummary>& last) {
  // Tests the same optional as lastCheckSub(), so the tile's value and sub-text leave their
  // placeholders together.
  return last ? TimeFmt::shortTime(last->at) : "–";
}

std::string lastCheckSub(const std::optional<PollSummary>& last) {
  return last ? num::toText(last->fetched) + " reiser gjennomgått" : "ikke kjørt enda";
}

std::array<StatCardContent, 3> statCards(const std::vector<Search>& searches, std::int64_t newToday,
                                         const std::optional<PollSummary>& last) {
  // The complement of the count in pausedText(): five watchers with two switched off give "3" over
  // "aktive · 2 pauset", and an empty list gives "0" over "aktive".
  auto enabled = std::count_if(searches.begin(), searches.end(), [](const Search& s) { return s.enabled; });
  return {{
      {"scope", "Overvåkere", num::toText(static_cast<std::int64_t>(enabled)), pausedText(searches), false,
       Page::watchers},
      {"sparkles", "Treff", num::toText(newToday), newToday > 0 ? "nye i dag" : "ingen nye i dag", newToday > 0,
       Page::hits},
      {"clock.arrow.circlepath", "Siste sjekk", lastCheckValue(last), lastCheckSub(last), false, Page::watchers},
  }};
}

TL::Tint cardTint(bool accent) { return accent ? TL::success : TL::accent; }

TL::Tint valueTint(bool accent) { return accent ? TL::success : TL::primary; }

Warning warning(const SASLoginStatus& status, const std::optional<PollSummary>& last, bool isRunning) {
  if (status == SASLoginStatus::loggedOut) return Warning::loginBanner;
  if (last && !last->errors.empty() && !isRunning) return Warning::pollErrors;
  return Warning::none;
}

std::string pollErrorText(const std::vector<std::string>& errors) {
  if (errors.size() == 1) return errors.front();
  // Expects a non-empty list, which warning() has checked before it answers pollErrors; an empty
  // one would be worded as 0 failed searches.
  return num::toText(static_cast<std::int64_t>(errors.size())) + " søk feilet ved siste sjekk — se Overvåkere.";
}

}  // namespace tv::Dashboard
