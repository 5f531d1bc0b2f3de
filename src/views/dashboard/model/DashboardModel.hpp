// What the dashboard shows, worked out from the application state, the worker and the login status:
// the three summary tiles, which single warning shows, and the error strip's text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LoginStatus.hpp"
#include "engine/PollSummary.hpp"
#include "models/Records.hpp"
#include "views/tl/model/Palette.hpp"

namespace tv::Dashboard {

// The pages a tile or the error strip leads to; the root view maps them onto its sidebar selection.
enum class Page { watchers, hits };

inline constexpr std::string_view kTitle = "Dashboard";

// "aktive", or "aktive · 2 pauset" when watchers are paused.
std::string pausedText(const std::vector<Search>& searches);
// The last pass's time of day in the user's short form, or "–" before the first pass.
std::string lastCheckValue(const std::optional<PollSummary>& last);
// "312 reiser gjennomgått", or "ikke kjørt enda" before the first pass.
std::string lastCheckSub(const std::optional<PollSummary>& last);

// One summary tile.
struct StatCardContent {
  std::string_view icon;  // a symbol name
  std::string_view title;
  std::string value;
  std::string sub;
  bool accent = false;
  Page target = Page::watchers;

  bool operator==(const StatCardContent&) const = default;
};

// The watchers, hits and last-check tiles, in this order.
std::array<StatCardContent, 3> statCards(const std::vector<Search>& searches, std::int64_t newToday,
                                         const std::optional<PollSummary>& last);

// A tile's icon colour (and the tint of its icon's square): success when it is the accent tile.
TL::Tint cardTint(bool accent);
// A tile's value colour: success for the accent tile, else the primary text colour.
TL::Tint valueTint(bool accent);

// The one warning the page shows under the search card.
enum class Warning { none, loginBanner, pollErrors };
// The lost login wins; the last pass's errors show only while no pass runs.
Warning warning(const SASLoginStatus& status, const std::optional<PollSummary>& last, bool isRunning);

// One error line as the worker wrote it, or "3 søk feilet ved siste sjekk — se Overvåkere.".
std::string pollErrorText(const std::vector<std::string>& errors);

// The login banner's texts.
inline constexpr std::string_view kBannerTitle = "Ikke innlogget hos SAS";
inline constexpr std::string_view kBannerText =
    "Søkene kjører, men får ingen data uten EuroBonus-innlogging. Logg inn én gang — etterpå går alt av seg selv.";
inline constexpr std::string_view kBannerButton = "Logg inn på SAS";

}  // namespace tv::Dashboard
