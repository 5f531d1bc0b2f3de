// The application's page makers: each page as its own area builds it, given the services.
#include "app/Pages.hpp"

#include <gtkmm/box.h>

#include "app/KeychainLaunchRead.hpp"
#include "state/AppState.hpp"
#include "views/dashboard/DashboardView.hpp"
#include "views/hits/HitsPageView.hpp"
#include "views/onboarding/OnboardingView.hpp"
#include "views/settings/SettingsView.hpp"
#include "views/watchers/WatchersPage.hpp"

namespace tv::app {

namespace {

// The dashboard's tiles lead to these pages; they set the selection, and the root view swaps the
// page from the main loop after the click.
std::function<void(Dashboard::Page)> selecting(Selection& selection) {
  return [&selection](Dashboard::Page p) {
    selection.set(p == Dashboard::Page::hits ? SidebarSection::hits : SidebarSection::watchers);
  };
}

ui::AccountReadWait launchRead(KeychainLaunchRead* read) {
  if (!read) return {};
  return [read] { return read->finished(); };
}

}  // namespace

PageFactory PageFactory::standard() {
  PageFactory f;
  f.setPage(SidebarSection::dashboard, [](const PageServices& p) {
    return std::make_unique<ui::DashboardView>(p.state, p.worker, p.login, selecting(p.selection));
  });
  f.setPage(SidebarSection::watchers,
            [](const PageServices& p) { return std::make_unique<ui::WatchersPage>(p.state, p.worker); });
  f.setPage(SidebarSection::hits, [](const PageServices& p) { return std::make_unique<ui::HitsPageView>(p.state); });
  f.setPage(SidebarSection::settings, [](const PageServices& p) {
    return std::make_unique<ui::SettingsView>(p.state, p.worker, p.login, launchRead(p.keychain));
  });
  f.setOnboarding([](const PageServices& p) { return std::make_unique<ui::OnboardingView>(p.state, p.login); });
  return f;
}

std::unique_ptr<Gtk::Widget> PageFactory::page(SidebarSection section, const PageServices& services) const {
  auto it = pages_.find(section);
  if (it == pages_.end() || !it->second) return std::make_unique<Gtk::Box>();
  return it->second(services);
}

std::unique_ptr<Gtk::Widget> PageFactory::onboarding(const PageServices& services) const {
  if (!onboarding_) return std::make_unique<Gtk::Box>();
  return onboarding_(services);
}

}  // namespace tv::app
