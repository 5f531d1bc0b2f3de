// The card's looks are the stylesheet's (.tl-login-warning); its visibility follows the status.
#include "app/LoginWarningCard.hpp"

#include "app/LoginActions.hpp"
#include "views/shell/model/SidebarModel.hpp"

namespace tv::app {

LoginWarningCard::LoginWarningCard(LoginControl& login) : Gtk::Box(Gtk::Orientation::VERTICAL, 8), login_(login) {
  add_css_class("tl-login-warning");
  set_halign(Gtk::Align::FILL);
  dot_.add_css_class("tl-dot");
  dot_.add_css_class("tl-dot-danger");
  dot_.set_size_request(8, 8);
  dot_.set_valign(Gtk::Align::CENTER);
  title_.set_text(std::string(shell::kWarningTitle));
  title_.add_css_class("tl-login-warning-title");
  // One line at the sidebar's ideal width; a sidebar at its minimum breaks it between words rather
  // than widen the column.
  title_.set_wrap(true);
  title_.set_natural_wrap_mode(Gtk::NaturalWrapMode::NONE);
  title_.set_xalign(0);
  titleRow_.append(dot_);
  titleRow_.append(title_);
  text_.set_text(std::string(shell::kWarningText));
  text_.add_css_class("tl-caption-text");
  text_.add_css_class("tl-secondary");
  text_.set_wrap(true);
  text_.set_xalign(0);
  text_.set_max_width_chars(1);  // wraps in the card's width instead of widening it
  text_.set_hexpand(true);
  button_.set_label(std::string(shell::kWarningButton));
  button_.add_css_class("tl-plain");
  button_.add_css_class("tl-login-warning-button");
  button_.signal_clicked().connect([this] { openLoginAction(login_); });
  append(titleRow_);
  append(text_);
  append(button_);
  follow_.follow(login_.signalLoginStatus());
  follow_.syncNow();
}

// Reads the current status from the control instead of taking it from the signal, so the first
// sync and every later change go through the same path.
void LoginWarningCard::sync() { set_visible(shell::showsLoginWarning(login_.loginStatus())); }

}  // namespace tv::app
