// The pages of the main window and who makes them: one maker per sidebar section and one for the
// onboarding, so a page built elsewhere drops in by replacing its maker. Each call makes a new page.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtkmm/widget.h>

#include "app/Selection.hpp"
#include "engine/LoginControl.hpp"

namespace tv {
class AppState;
class Worker;
}  // namespace tv

namespace tv::app {

class KeychainLaunchRead;

// What every page is built with.
struct PageServices {
  AppState& state;
  Worker& worker;
  LoginControl& login;
  Selection& selection;               // pages that switch pages (the dashboard's tiles) set it
  KeychainLaunchRead* keychain = nullptr;  // the settings page waits for the launch read
};

class PageFactory {
public:
  using Maker = std::function<std::unique_ptr<Gtk::Widget>(const PageServices&)>;

  // The application's pages: dashboard, watchers, hits, settings and the onboarding.
  static PageFactory standard();

  void setPage(SidebarSection section, Maker maker) { pages_[section] = std::move(maker); }
  void setOnboarding(Maker maker) { onboarding_ = std::move(maker); }

  std::unique_ptr<Gtk::Widget> page(SidebarSection section, const PageServices& services) const;
  std::unique_ptr<Gtk::Widget> onboarding(const PageServices& services) const;

private:
  std::map<SidebarSection, Maker> pages_;
  Maker onboarding_;
};

}  // namespace tv::app
