// The gate and the page switch: every change of content is made by the follower's pass from the main
// loop, so a button that asked for it has returned before its page goes.
#include "app/RootView.hpp"

#include "state/AppState.hpp"
#include "views/shell/model/SidebarModel.hpp"

namespace tv::app {

RootView::RootView(AppState& state, Worker& worker, LoginControl& login, const PageFactory& pages,
                   KeychainLaunchRead* keychain)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0), services_{state, worker, login, selection_, keychain}, pages_(pages) {
  add_css_class("tl-root");
  add_css_class("tl-window-bg");
  follow_.follow(services_.state.signalOnboarded()).follow(selection_.signalChanged());
  // The first content at once, so the window's first frame already shows it.
  swap();
}

RootView::~RootView() { splitTasks_.cancelAll(); }

void RootView::swap() {
  if (!services_.state.onboarded()) {
    if (!onboarding_) showOnboarding();
    return;
  }
  if (!split_) showSplitView();
  if (shown_ != shell::pageFor(selection_.get())) showPage();
}

void RootView::showOnboarding() {
  onboarding_ = pages_.onboarding(services_);
  onboarding_->set_size_request(shell::kOnboardingMinimum.width, shell::kOnboardingMinimum.height);
  onboarding_->set_vexpand(true);
  onboarding_->set_hexpand(true);
  append(*onboarding_);
  setTitle(std::string(shell::kAppTitle));
}

void RootView::showSplitView() {
  if (onboarding_) {
    remove(*onboarding_);
    onboarding_.reset();
  }
  // The sidebar keeps its ideal width whatever the page and the warning card, narrower only while
  // the window is too narrow for it beside the detail column's minimum.
  split_ = std::make_unique<ui::SplitView>(shell::kSidebarIdealWidth);
  split_->add_css_class("tl-split");
  split_->set_vexpand(true);
  split_->set_hexpand(true);
  sidebar_ = std::make_unique<SidebarView>(services_.state, services_.login, selection_);
  sidebar_->set_size_request(shell::kSidebarMinWidth, -1);
  detail_ = std::make_unique<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
  detail_->add_css_class("tl-detail");
  detail_->add_css_class("tl-window-bg");
  // Every page scrolls inside this minimum, so no page can widen or heighten the window.
  detail_->set_size_request(shell::kDetailMinimum.width, shell::kDetailMinimum.height);
  split_->set_start_child(*sidebar_);
  split_->set_end_child(*detail_);
  split_->signal_map().connect(sigc::mem_fun(*this, &RootView::splitMapped));
  split_->signal_unmap().connect(sigc::mem_fun(*this, &RootView::splitUnmapped));
  // Appended to a root on screen, the split view is mapped right here.
  append(*split_);
}

void RootView::showPage() {
  const SidebarSection section = shell::pageFor(selection_.get());
  // The new page is made before the old one goes: it starts from its own initial state.
  auto next = pages_.page(section, services_);
  if (page_) detail_->remove(*page_);
  page_ = std::move(next);
  page_->set_vexpand(true);
  page_->set_hexpand(true);
  detail_->append(*page_);
  shown_ = section;
  setTitle(std::string(shell::pageTitle(section)));
}

void RootView::setTitle(std::string title) {
  if (title == title_) return;
  title_ = std::move(title);
  titleChanged_.emit();
}

void RootView::splitMapped() {
  splitTasks_.cancelAll();
  splitTasks_.start("startup-login-check", startupLoginCheck(&services_.state, &services_.login));
}

void RootView::splitUnmapped() { splitTasks_.cancelAll(); }

Task<void> RootView::startupLoginCheck(AppState* state, LoginControl* login) {
  if (!shell::needsStartupLoginCheck(state->searches())) co_return;
  auto check = login->verifyLogin();
  co_await std::move(check);
}

}  // namespace tv::app
