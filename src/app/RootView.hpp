// RootView: the main window's content. Until the onboarding is finished it shows the onboarding;
// afterwards the split view of the sidebar and the selected page, made anew each time the
// selection changes. Content and page are swapped from the main loop, never inside the handler of
// the click that asked for it. Each time the split view comes on screen with no watcher enabled, it
// asks the engine to confirm the login once.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtkmm/box.h>
#include <gtkmm/paned.h>

#include "app/Pages.hpp"
#include "app/Selection.hpp"
#include "app/SidebarView.hpp"
#include "platform/Task.hpp"
#include "platform/ui/Follower.hpp"
#include "platform/ui/SplitView.hpp"
#include "platform/ui/TaskScope.hpp"

namespace tv::app {

class RootView : public Gtk::Box {
public:
  // `pages` is kept by reference and must outlive the view; `keychain` may be null.
  RootView(AppState& state, Worker& worker, LoginControl& login, const PageFactory& pages,
           KeychainLaunchRead* keychain = nullptr);
  ~RootView() override;

  Selection& selection() { return selection_; }
  bool showsOnboarding() const { return onboarding_ != nullptr; }
  // The page on screen (the onboarding while it shows); null between swaps.
  Gtk::Widget* page() const { return onboarding_ ? onboarding_.get() : page_.get(); }
  // The section whose page is on screen; none while the onboarding shows.
  std::optional<SidebarSection> shownSection() const { return shown_; }
  SidebarView* sidebar() const { return sidebar_.get(); }
  Gtk::Widget* splitView() const { return split_.get(); }
  // The window's title: the page's title, the application's name during the onboarding.
  const std::string& title() const { return title_; }
  sigc::signal<void()>& signalTitle() { return titleChanged_; }

  // The split view's start-up task; a cancelled wait ends it.
  static Task<void> startupLoginCheck(AppState* state, LoginControl* login);

private:
  void swap();
  void showOnboarding();
  void showSplitView();
  void showPage();
  void setTitle(std::string title);
  void splitMapped();
  void splitUnmapped();

  Selection selection_;
  PageServices services_;
  const PageFactory& pages_;
  std::unique_ptr<Gtk::Widget> onboarding_;
  std::unique_ptr<ui::SplitView> split_;
  std::unique_ptr<SidebarView> sidebar_;
  std::unique_ptr<Gtk::Box> detail_;
  std::unique_ptr<Gtk::Widget> page_;
  std::optional<SidebarSection> shown_;
  std::string title_;
  sigc::signal<void()> titleChanged_;
  // Runs from the main loop, so the click that changed the selection has returned by then.
  ui::Follower follow_{[this] { swap(); }};
  ui::TaskScope splitTasks_;  // last: its tasks end before the widgets they use
};

}  // namespace tv::app
