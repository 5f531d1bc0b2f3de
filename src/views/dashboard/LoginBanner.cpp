// The banner's button is the sidebar warning card's action: it only opens the login window.
#include "views/dashboard/LoginBanner.hpp"

#include "views/dashboard/model/DashboardModel.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

LoginBanner::LoginBanner(LoginControl& login) : Gtk::Box(Gtk::Orientation::HORIZONTAL, 14), login_(login) {
  add_css_class("tl-login-banner");
  auto* icon = symbolImage("person.crop.circle.badge.exclamationmark", 20);
  icon->add_css_class("tl-danger");
  icon->set_valign(Gtk::Align::CENTER);

  title_.set_text(std::string(Dashboard::kBannerTitle));
  title_.add_css_class("tl-login-banner-title");
  title_.set_xalign(0);
  text_.set_text(std::string(Dashboard::kBannerText));
  text_.add_css_class("tl-caption-text");
  text_.add_css_class("tl-secondary");
  text_.set_xalign(0);
  text_.set_wrap(true);
  text_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  // Wrap at the width the row gives, not at the text's natural width.
  text_.set_max_width_chars(1);
  text_.set_hexpand(true);
  texts_.append(title_);
  texts_.append(text_);
  texts_.set_valign(Gtk::Align::CENTER);
  texts_.set_hexpand(true);

  button_.set_label(std::string(Dashboard::kBannerButton));
  button_.add_css_class("tl-danger-prominent");
  button_.set_valign(Gtk::Align::CENTER);
  button_.signal_clicked().connect([this] { login_.openLogin(); });

  append(*icon);
  append(texts_);
  append(button_);
}

}  // namespace tv::ui
