// The chips are plain buttons with one class for their look and one for their selection.
#include "views/search/CardChips.hpp"

#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {

// The CSS class is the only record of the selection, and selected() reads it back. Setting the
// same state twice changes nothing.
void select(Gtk::Widget& w, bool on) {
  if (on) {
    w.add_css_class(kSelectedClass);
  } else {
    w.remove_css_class(kSelectedClass);
  }
}

}  // namespace

CardPill::CardPill(const Glib::ustring& text, const char* lookClass) : label_(text) {
  add_css_class("tl-plain");
  add_css_class(lookClass);
  label_.set_single_line_mode(true);
  set_child(label_);
  set_halign(Gtk::Align::START);
}

void CardPill::setSelected(bool on) { select(*this, on); }

CabinChip::CabinChip(Cabin cabin) : cabin_(cabin), check_(symbolImage("checkmark", 9)), label_(std::string(cabin.label())) {
  add_css_class("tl-plain");
  add_css_class("tl-cabin-chip");
  check_->add_css_class("tl-cabin-check");
  // Matches the chip's initial state, which has no selected class. A hidden child takes neither
  // width nor spacing in the box, so an unselected chip is narrower than a selected one.
  check_->set_visible(false);
  label_.set_single_line_mode(true);
  content_.set_valign(Gtk::Align::CENTER);
  content_.append(*check_);
  content_.append(label_);
  set_child(content_);
}

void CabinChip::setSelected(bool on) {
  select(*this, on);
  check_->set_visible(on);
}

}  // namespace tv::ui
