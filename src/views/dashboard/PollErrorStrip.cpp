// Error lines come from outside (the website's answers reach them): shown as plain text, never markup.
#include "views/dashboard/PollErrorStrip.hpp"

#include "views/dashboard/model/DashboardModel.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

PollErrorStrip::PollErrorStrip(std::function<void()> action) {
  add_css_class("tl-plain");
  add_css_class("tl-poll-error-strip");
  row_.add_css_class("tl-poll-error-body");
  auto* warn = symbolImage("exclamationmark.triangle.fill", 13);
  warn->add_css_class("tl-danger");
  warn->set_valign(Gtk::Align::CENTER);
  text_.add_css_class("tl-poll-error-text");
  text_.set_use_markup(false);
  text_.set_xalign(0);
  text_.set_wrap(true);
  text_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  // The line limit takes effect only because the label both wraps and ellipsizes; a longer text
  // ends in an ellipsis on the second line.
  text_.set_lines(2);
  text_.set_ellipsize(Pango::EllipsizeMode::END);
  // Keeps a long error from asking for its full natural width; the expansion below then gives the
  // label the room left between the two icons.
  text_.set_max_width_chars(1);
  text_.set_hexpand(true);
  auto* chevron = symbolImage("chevron.right", 10);
  chevron->add_css_class("tl-tertiary");
  chevron->set_valign(Gtk::Align::CENTER);
  row_.append(*warn);
  row_.append(text_);
  row_.append(*chevron);
  set_child(row_);
  signal_clicked().connect(std::move(action));
}

void PollErrorStrip::setErrors(const std::vector<std::string>& errors) {
  std::string t = Dashboard::pollErrorText(errors);
  // The dashboard calls this at each sync while the errors show, so an unchanged text is left
  // alone and causes no new layout.
  if (text_.get_text().raw() != t) text_.set_text(t);
}

}  // namespace tv::ui
