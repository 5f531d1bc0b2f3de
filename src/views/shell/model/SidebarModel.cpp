// The sidebar's rows, badges and titles.
#include "views/shell/model/SidebarModel.hpp"

#include <algorithm>

#include "platform/NumText.hpp"

namespace tv::shell {

namespace {

// Holds the sidebar's fixed rows and answers what to highlight, title, badge and warn about from
// values the caller passes in. The functions keep no state, and an absent selection is handled
// apart from an explicit dashboard: pageFor maps both to the dashboard, but highlightedRow marks a
// row only for the explicit one. Row texts and pageTitle hold their wording separately, so a
// renamed page needs both changed.
constexpr std::array<SidebarRow, 3> kRows{{
    {SidebarSection::dashboard, "Dashboard", "gauge.with.needle"},
    {SidebarSection::watchers, "Overvåkere", "scope"},
    {SidebarSection::hits, "Treff", "sparkles"},
}};

}  // namespace

std::span<const SidebarRow> sidebarRows() { return kRows; }

SidebarSection pageFor(std::optional<SidebarSection> selection) { return selection.value_or(SidebarSection::dashboard); }

std::optional<std::size_t> highlightedRow(std::optional<SidebarSection> selection) {
  if (!selection) return std::nullopt;
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (kRows[i].section == *selection) return i;
  }
  // Reached for settings, which has no entry in kRows.
  return std::nullopt;
}

std::string_view pageTitle(SidebarSection page) {
  switch (page) {
    case SidebarSection::dashboard: return "Dashboard";
    case SidebarSection::watchers: return "Overvåkere";
    case SidebarSection::hits: return "Treff";
    case SidebarSection::settings: return "Innstillinger";
  }
  // Only a value outside the enumerators gets here, since the switch returns for each of them.
  return kAppTitle;
}

std::int64_t watchersBadge(const std::vector<Search>& searches) { return static_cast<std::int64_t>(searches.size()); }

std::string hitsBadge(std::int64_t newToday) {
  if (newToday <= 0) return {};
  return num::toText(newToday) + " nye";
}

bool showsLoginWarning(const SASLoginStatus& status) { return status == SASLoginStatus::loggedOut; }

// An empty list also gives true, because none_of holds when there is nothing to test.
bool needsStartupLoginCheck(const std::vector<Search>& searches) {
  return std::none_of(searches.begin(), searches.end(), [](const Search& s) { return s.enabled; });
}

}  // namespace tv::shell
