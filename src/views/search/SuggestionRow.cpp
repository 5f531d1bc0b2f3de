// The hover look is a class set from the pointer's own enter and leave, without a transition.
#include "views/search/SuggestionRow.hpp"

#include <gtkmm/eventcontrollermotion.h>

namespace tv::ui {

namespace {
constexpr int kCodeColumn = 44;
}

SuggestionRow::SuggestionRow(const Airport& airport) {
  add_css_class("tl-plain");
  add_css_class("tl-suggestion-row");
  // Clicks must leave the keyboard focus in the entry the user is typing in.
  set_focusable(false);
  set_focus_on_click(false);
  set_hexpand(true);

  code_.add_css_class("tl-suggestion-code");
  code_.set_xalign(0);
  code_.set_size_request(kCodeColumn, -1);
  city_.add_css_class("tl-suggestion-city");
  city_.set_xalign(0);
  city_.set_hexpand(true);
  city_.set_ellipsize(Pango::EllipsizeMode::END);
  city_.set_single_line_mode(true);
  content_.set_valign(Gtk::Align::CENTER);
  content_.append(code_);
  content_.append(city_);
  set_child(content_);
  setAirport(airport);

  auto motion = Gtk::EventControllerMotion::create();
  enter_ = motion->signal_enter().connect([this](double, double) { hover(true); });
  leave_ = motion->signal_leave().connect([this] { hover(false); });
  add_controller(motion);
  signal_clicked().connect([this] { pick_.emit(airport_); });
}

SuggestionRow::~SuggestionRow() {
  // The toolkit reports the pointer leaving while it takes the row down, after this body ran.
  enter_.disconnect();
  leave_.disconnect();
}

void SuggestionRow::setAirport(const Airport& airport) {
  airport_ = airport;
  if (code_.get_text().raw() != airport.code) code_.set_text(airport.code);
  if (city_.get_text().raw() != airport.city) city_.set_text(airport.city);
}

void SuggestionRow::hover(bool on) {
  if (on == hovering_) return;
  hovering_ = on;
  if (on) {
    add_css_class("tl-hovering");
  } else {
    remove_css_class("tl-hovering");
  }
}

}  // namespace tv::ui
