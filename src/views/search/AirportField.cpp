// The dropdown is a popover that never hides itself and takes no focus: the field shows and hides
// it from the entry's focus and text, so the keyboard stays in the entry throughout.
#include "views/search/AirportField.hpp"

#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/root.h>

#include "views/search/model/AirportFieldRules.hpp"

namespace tv::ui {

namespace R = AirportFieldRules;

namespace {
// The dropdown's top-leading corner lies this far below the box's.
constexpr int kDropdownOffset = 84;

// The entry asks for the natural width of its placeholder, a label inside its text widget; at 26
// points the list-mode placeholder would widen a field whose width is the caller's. Ellipsized, the
// placeholder then asks for no more than the field gives it.
void placeholderTakesGivenWidth(Gtk::Entry& entry) {
  for (Gtk::Widget* text = entry.get_first_child(); text; text = text->get_next_sibling())
    for (Gtk::Widget* child = text->get_first_child(); child; child = child->get_next_sibling())
      if (auto* label = dynamic_cast<Gtk::Label*>(child)) {
        label->set_ellipsize(Pango::EllipsizeMode::END);
        label->set_max_width_chars(1);
      }
}
}  // namespace

AirportField::AirportField(const Glib::ustring& label, bool multi)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 3), multi_(multi) {
  add_css_class("tl-airport-field");

  caption_.set_text(label);
  caption_.add_css_class("tl-caption");
  caption_.set_xalign(0);
  append(caption_);

  entry_.add_css_class("tl-airport-entry");
  entry_.set_placeholder_text(std::string(R::placeholder(multi)));
  entry_.set_input_hints(Gtk::InputHints::NO_SPELLCHECK);
  // The width is the caller's: a long list scrolls inside the entry, it never widens the field.
  entry_.set_width_chars(1);
  placeholderTakesGivenWidth(entry_);
  entry_.set_hexpand(true);
  append(entry_);

  city_.add_css_class("tl-city-line");
  city_.set_xalign(0);
  city_.set_ellipsize(Pango::EllipsizeMode::END);
  city_.set_single_line_mode(true);
  city_.set_max_width_chars(1);
  city_.set_text(R::cityLine(""));
  append(city_);

  dropdown_.add_css_class("tl-suggestions");
  dropdown_.set_autohide(false);
  dropdown_.set_has_arrow(false);
  dropdown_.set_focusable(false);
  dropdown_.set_position(Gtk::PositionType::BOTTOM);
  dropdown_.set_halign(Gtk::Align::START);
  // A one-point rectangle whose lower edge lies at the offset: the list hangs from there.
  dropdown_.set_pointing_to(Gdk::Rectangle(0, kDropdownOffset - 1, 1, 1));
  dropdown_.set_child(list_);
  dropdown_.set_parent(*this);

  auto focus = Gtk::EventControllerFocus::create();
  focusIn_ = focus->signal_enter().connect([this] { onFocus(true); });
  focusOut_ = focus->signal_leave().connect([this] { onFocus(false); });
  entry_.add_controller(focus);

  // A click anywhere on the box puts the focus in the entry; one in the entry itself places the caret.
  auto click = Gtk::GestureClick::create();
  click->signal_pressed().connect([this](int, double, double) {
    if (!focused_) focusEntry();
  });
  add_controller(click);

  entry_.signal_changed().connect(sigc::mem_fun(*this, &AirportField::onTextChanged));
  list_.signalPick().connect(sigc::mem_fun(*this, &AirportField::onPick));
}

AirportField::~AirportField() {
  // The toolkit reports the focus leaving while it takes the entry down, after this body ran.
  focusIn_.disconnect();
  focusOut_.disconnect();
  dropdown_.unparent();
}

std::string AirportField::code() const { return entry_.get_text(); }

void AirportField::setCode(const std::string& code) {
  if (entry_.get_text().raw() == code) return;
  settingText_ = true;
  entry_.set_text(code);
  settingText_ = false;
  refresh();
}

void AirportField::focusEntry() {
  entry_.grab_focus_without_selecting();
  entry_.set_position(-1);
}

void AirportField::onTextChanged() {
  refresh();
  if (!settingText_) codeChanged_.emit(code());
}

void AirportField::onFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (focused) {
    add_css_class("tl-focused");
  } else {
    remove_css_class("tl-focused");
  }
  refresh();
  focusChanged_.emit(focused);
}

void AirportField::onPick(const Airport& picked) {
  const R::Pick p = R::pick(code(), multi_, picked);
  entry_.set_text(p.code);  // reported as the user's change
  if (p.keepsFocus) {
    entry_.set_position(-1);
  } else if (auto* root = get_root()) {
    root->unset_focus();
  }
}

void AirportField::refresh() {
  const std::string text = code();
  const std::string line = R::cityLine(text);
  if (city_.get_text().raw() != line) city_.set_text(line);
  const std::vector<Airport> found = focused_ ? R::suggestions(text, multi_) : std::vector<Airport>{};
  if (found.empty()) {
    if (dropdown_.get_visible()) dropdown_.popdown();
    return;
  }
  list_.setSuggestions(found);
  if (!dropdown_.get_visible()) dropdown_.popup();
}

}  // namespace tv::ui
