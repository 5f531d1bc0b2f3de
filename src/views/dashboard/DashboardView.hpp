// DashboardView: the dashboard page: the new-watcher form, at most one warning (the lost login or
// the last pass's errors), the running pass's strip, the login pill and the three summary tiles.
// Everything is derived from the state at each sync; the page starts no task of its own.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <gtkmm/box.h>
#include <gtkmm/scrolledwindow.h>

#include "engine/LoginControl.hpp"
#include "engine/Worker.hpp"
#include "platform/ui/Clamp.hpp"
#include "platform/ui/EvenRow.hpp"
#include "platform/ui/Follower.hpp"
#include "state/AppState.hpp"
#include "views/activity/ActivityStripView.hpp"
#include "views/activity/StripTransition.hpp"
#include "views/dashboard/LoginBanner.hpp"
#include "views/dashboard/PollErrorStrip.hpp"
#include "views/dashboard/SASLoginPill.hpp"
#include "views/dashboard/StatCard.hpp"
#include "views/dashboard/model/DashboardModel.hpp"

namespace tv::ui {

class DashboardView : public Gtk::ScrolledWindow {
public:
  // `select` switches the main window's page (the tiles and the error strip); the root view gives it.
  DashboardView(AppState& state, Worker& worker, LoginControl& login, std::function<void(Dashboard::Page)> select);
  ~DashboardView() override;

  // The page's navigation title.
  static constexpr std::string_view title() { return Dashboard::kTitle; }

  Gtk::Widget& searchCard() { return *searchCard_; }
  LoginBanner& loginBanner() { return banner_; }
  // The error strip's place; the strip itself while it is shown (or leaving).
  StripTransition& errorPlace() { return errorPlace_; }
  PollErrorStrip* errorStrip() const { return dynamic_cast<PollErrorStrip*>(errorPlace_.strip()); }
  StripTransition& activityPlace() { return activityPlace_; }
  ActivityStripView* activityStrip() const { return dynamic_cast<ActivityStripView*>(activityPlace_.strip()); }
  SASLoginPill& loginPill() { return pill_; }
  StatCard& statCard(std::size_t i) { return *cards_[i]; }

private:
  void sync();

  AppState& state_;
  Worker& worker_;
  LoginControl& login_;
  std::function<void(Dashboard::Page)> select_;
  Clamp clamp_{1000};
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 0};
  std::unique_ptr<Gtk::Widget> searchCard_;
  LoginBanner banner_;
  StripTransition errorPlace_;
  StripTransition activityPlace_;
  Gtk::Box pillRow_{Gtk::Orientation::HORIZONTAL, 0};
  SASLoginPill pill_;
  // Even tiles; in a narrow page a tile that cannot shrink keeps its minimum, so the row never asks
  // for three times its widest tile.
  EvenRow cardsRow_{14};
  std::array<std::unique_ptr<StatCard>, 3> cards_;
  std::array<Dashboard::Page, 3> targets_{};
  Follower follow_{[this] { sync(); }};
};

}  // namespace tv::ui
