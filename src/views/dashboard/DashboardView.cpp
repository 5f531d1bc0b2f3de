// The running pass's strip and the error strip come and go on the running-pass spring; the login
// banner comes and goes with the status at once.
#include "views/dashboard/DashboardView.hpp"

#include "platform/ui/Appearance.hpp"
#include "views/search/BoardingPassSearchCard.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {
constexpr int kSpacing = 18;
}  // namespace

DashboardView::DashboardView(AppState& state, Worker& worker, LoginControl& login,
                             std::function<void(Dashboard::Page)> select)
    : state_(state),
      worker_(worker),
      login_(login),
      select_(std::move(select)),
      banner_(login),
      errorPlace_(kSpacing),
      activityPlace_(kSpacing),
      pill_(login) {
  tlPage(*this);
  column_.set_margin(22);
  column_.set_valign(Gtk::Align::START);

  searchCard_ = std::make_unique<BoardingPassSearchCard>(state_);
  // The 18 points above each row are part of the row, so a hidden warning or strip takes no space;
  // the strips' places open and close their gap with them.
  for (Gtk::Widget* w : {static_cast<Gtk::Widget*>(&banner_), static_cast<Gtk::Widget*>(&pillRow_),
                         static_cast<Gtk::Widget*>(&cardsRow_)})
    w->set_margin_top(kSpacing);

  auto* spacer = Gtk::make_managed<Gtk::Box>();
  spacer->set_hexpand(true);
  pillRow_.append(*spacer);
  pillRow_.append(pill_);

  for (std::size_t i = 0; i < cards_.size(); ++i) {
    cards_[i] = std::make_unique<StatCard>([this, i] {
      if (select_) select_(targets_[i]);
    });
    cardsRow_.append(*cards_[i]);
  }

  column_.append(*searchCard_);
  column_.append(banner_);
  column_.append(errorPlace_);
  column_.append(activityPlace_);
  column_.append(pillRow_);
  column_.append(cardsRow_);
  clamp_.setChild(&column_);
  set_child(clamp_);

  follow_.follow(state_.signalSearches())
      .follow(state_.signalMatches())
      .follow(state_.signalLastPoll())
      .follow(worker_.signalIsRunning())
      .follow(login_.signalLoginStatus())
      .follow(Appearance::signalChanged());
  follow_.syncNow();
}

DashboardView::~DashboardView() {
  follow_.stop();
  // The clamp is no gtkmm container: it lets go of the column before the column goes.
  clamp_.setChild(nullptr);
}

void DashboardView::sync() {
  const bool running = worker_.isRunning();
  const auto& last = state_.lastPoll();
  const auto warning = Dashboard::warning(login_.loginStatus(), last, running);
  banner_.set_visible(warning == Dashboard::Warning::loginBanner);
  errorPlace_.setShown(warning == Dashboard::Warning::pollErrors, [this] {
    return std::make_unique<PollErrorStrip>([this] {
      if (select_) select_(Dashboard::Page::watchers);
    });
  });
  if (auto* strip = errorStrip(); strip && warning == Dashboard::Warning::pollErrors) strip->setErrors(last->errors);
  activityPlace_.setShown(running, [this] { return std::make_unique<ActivityStripView>(worker_); });

  const auto cards = Dashboard::statCards(state_.searches(), state_.newToday(), last);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    targets_[i] = cards[i].target;
    cards_[i]->sync(cards[i]);
  }
}

}  // namespace tv::ui
