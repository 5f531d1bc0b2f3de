// The main window's pages and the sidebar's rules: its rows with their symbols and badges, which row
// is highlighted, the page and window title of a selection, the login warning and the start-up check.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LoginStatus.hpp"
#include "models/Records.hpp"

namespace tv {

// The pages of the main window, in this order. The selection is an optional section: none shows
// the dashboard and highlights no row.
enum class SidebarSection { dashboard, watchers, hits, settings };

}  // namespace tv

namespace tv::shell {

inline constexpr std::string_view kAppTitle = "Tarvolind";

struct SidebarRow {
  SidebarSection section;
  std::string_view text;
  std::string_view symbol;  // a symbol name of the shared icon set
};

// "Dashboard", "Overvåkere", "Treff"; the settings page has the footer's button instead of a row.
std::span<const SidebarRow> sidebarRows();

// The page a selection shows: no selection is the dashboard.
SidebarSection pageFor(std::optional<SidebarSection> selection);
// The index of the row drawn as selected; none for the settings page and for no selection.
std::optional<std::size_t> highlightedRow(std::optional<SidebarSection> selection);
// The page's title, which the window's title follows.
std::string_view pageTitle(SidebarSection page);

// The watchers row's number badge: every stored watcher, paused ones included.
std::int64_t watchersBadge(const std::vector<Search>& searches);
// The hits row's text badge: "3 nye" while unsold hits were found today, else the empty text.
std::string hitsBadge(std::int64_t newToday);

// The footer's warning card shows only while the login is lost.
bool showsLoginWarning(const SASLoginStatus& status);
inline constexpr std::string_view kWarningTitle = "Ikke innlogget hos SAS";
inline constexpr std::string_view kWarningText = "Søkene får ingen data før du logger inn på EuroBonus.";
inline constexpr std::string_view kWarningButton = "Logg inn nå";
inline constexpr std::string_view kSettingsButton = "Innstillinger";
inline constexpr std::string_view kSettingsSymbol = "gearshape";

// The split view asks the engine to confirm the login when no watcher is enabled: no pass will.
bool needsStartupLoginCheck(const std::vector<Search>& searches);

// Minimum sizes in points: the onboarding, the sidebar column (and its ideal width), the detail column.
struct Size {
  int width = 0;
  int height = 0;
};
inline constexpr Size kOnboardingMinimum{880, 600};
inline constexpr int kSidebarMinWidth = 200;
inline constexpr int kSidebarIdealWidth = 216;
inline constexpr Size kDetailMinimum{640, 560};
inline constexpr Size kMainWindowDefault{1120, 880};

}  // namespace tv::shell
