// The stand-ins use the page frame of the real pages: the window colour, a centred column at most
// 1000 points wide, padded 22.
#include "app/StandInPages.hpp"

#include "store/AppState.hpp"

namespace tv::app {

StandInPage::StandInPage(const std::string& title) {
  add_css_class("tl-window-bg");
  // No horizontal scrolling: the page cannot get narrower than its content needs, while extra
  // height scrolls.
  set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  column_.set_margin(22);
  title_.set_text(title);
  title_.add_css_class("tl-standin-title");
  title_.set_halign(Gtk::Align::START);
  note_.set_text("Denne siden kommer snart.");
  note_.add_css_class("tl-secondary");
  note_.set_halign(Gtk::Align::START);
  column_.append(title_);
  column_.append(note_);
  clamp_.setChild(&column_);
  set_child(clamp_);
}

StandInOnboarding::StandInOnboarding(AppState& state) : Gtk::Box(Gtk::Orientation::VERTICAL, 0), state_(state) {
  add_css_class("tl-window-bg");
  centre_.set_valign(Gtk::Align::CENTER);
  centre_.set_halign(Gtk::Align::CENTER);
  // Taking the spare height lets the CENTER alignment place the block in the middle of the page.
  centre_.set_vexpand(true);
  heading_.set_text("Kom i gang");
  heading_.add_css_class("tl-standin-title");
  heading_.set_halign(Gtk::Align::START);
  text_.set_text("Tre steg — du er i gang på under to minutter.");
  text_.add_css_class("tl-secondary");
  text_.set_halign(Gtk::Align::START);
  column_.append(heading_);
  column_.append(text_);
  // Two boxes give two gaps: 4 between the lines of column_, 26 between that block and the button.
  centre_.append(column_);
  start_.set_label("Start jakten →");
  start_.add_css_class("tl-plain");
  start_.add_css_class("tl-start-button");
  start_.set_halign(Gtk::Align::START);
  // When RootView shows this page, it swaps the content from the main loop, so this handler has
  // returned before the button is destroyed. The state is held by reference and must outlive the
  // page.
  start_.signal_clicked().connect([this] { state_.finishOnboarding(); });
  centre_.append(start_);
  append(centre_);
}

}  // namespace tv::app
