// The window follows the root view's title; its minimum is the content's own (GTK never makes a
// window smaller than its child's minimum), so only the default size is set here.
#include "app/MainWindow.hpp"

#include <gtk/gtk.h>

#include "views/shell/model/SidebarModel.hpp"

namespace tv::app {

MainWindow::MainWindow(AppState& state, Worker& worker, LoginControl& login, const PageFactory& pages,
                       KeychainLaunchRead* keychain)
    : root_(state, worker, login, pages, keychain) {
  add_css_class("tl-main-window");
  set_default_size(shell::kMainWindowDefault.width, shell::kMainWindowDefault.height);
  set_titlebar(header_);
  set_child(root_);
  set_title(root_.title());
  root_.signalTitle().connect([this] { set_title(root_.title()); });
  signal_realize().connect(sigc::mem_fun(*this, &MainWindow::watchFirstFrame));
  signal_unrealize().connect(sigc::mem_fun(*this, &MainWindow::stopWatching));
}

void MainWindow::watchFirstFrame() {
  if (firstFrame_ || afterPaint_) return;
  clock_ = gtk_widget_get_frame_clock(GTK_WIDGET(gobj()));
  if (!clock_) return;
  afterPaint_ = g_signal_connect(clock_, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer self) {
    auto* w = static_cast<MainWindow*>(self);
    w->firstFrame_ = g_get_monotonic_time();
    w->stopWatching();
    w->firstFrameSignal_.emit();
  }), this);
}

void MainWindow::stopWatching() {
  if (clock_ && afterPaint_) g_signal_handler_disconnect(clock_, afterPaint_);
  clock_ = nullptr;
  afterPaint_ = 0;
}

}  // namespace tv::app
