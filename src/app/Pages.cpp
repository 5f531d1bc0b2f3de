// The application's page makers.
#include "app/Pages.hpp"

#include "app/StandInPages.hpp"
#include "store/AppState.hpp"
#include "views/hits/HitsPageView.hpp"
#include "views/watchers/WatchersPage.hpp"

namespace tv::app {

PageFactory PageFactory::standard() {
  PageFactory f;
  for (SidebarSection s : {SidebarSection::dashboard, SidebarSection::watchers, SidebarSection::hits,
                           SidebarSection::settings}) {
    f.setPage(s, [s](const PageServices&) { return std::make_unique<StandInPage>(std::string(shell::pageTitle(s))); });
  }
  f.setPage(SidebarSection::watchers,
            [](const PageServices& p) { return std::make_unique<ui::WatchersPage>(p.state, p.worker); });
  f.setPage(SidebarSection::hits, [](const PageServices& p) { return std::make_unique<ui::HitsPageView>(p.state); });
  f.setOnboarding([](const PageServices& p) { return std::make_unique<StandInOnboarding>(p.state); });
  return f;
}

std::unique_ptr<Gtk::Widget> PageFactory::page(SidebarSection section, const PageServices& services) const {
  auto it = pages_.find(section);
  if (it == pages_.end() || !it->second) return std::make_unique<StandInPage>(std::string(shell::pageTitle(section)));
  return it->second(services);
}

std::unique_ptr<Gtk::Widget> PageFactory::onboarding(const PageServices& services) const {
  if (!onboarding_) return std::make_unique<StandInOnboarding>(services.state);
  return onboarding_(services);
}

}  // namespace tv::app
