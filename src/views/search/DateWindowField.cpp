// The popover is a child of the button, shown on a click and hidden on a click outside it. The
// entries commit what is typed before the popover goes, so a typed day is never lost.
#include "views/search/DateWindowField.hpp"

#include "models/TimeFmt.hpp"
#include "views/search/model/WindowText.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {
// The popover's fixed width, its 16 points of space on every side included.
constexpr int kPopoverWidth = 240;
constexpr int kPopoverPadding = 16;
}  // namespace

DateWindowField::DateWindowField(const Glib::ustring& title) : Gtk::Box(Gtk::Orientation::VERTICAL, 7) {
  add_css_class("tl-date-window");
  set_halign(Gtk::Align::START);
  caption_.set_text(title);
  caption_.add_css_class("tl-caption");
  caption_.set_halign(Gtk::Align::START);
  append(caption_);

  auto* icon = symbolImage("calendar", 11);
  icon->add_css_class("tl-window-icon");
  label_.set_valign(Gtk::Align::CENTER);
  label_.append(*icon);
  text_.add_css_class("tl-window-text");
  text_.set_ellipsize(Pango::EllipsizeMode::END);
  label_.append(text_);
  button_.set_child(label_);
  button_.add_css_class("tl-plain");
  button_.add_css_class("tl-window-button");
  tlInset(button_, 9);
  button_.set_halign(Gtk::Align::START);
  append(button_);

  for (auto* row : {&fromRow_, &toRow_}) row->add_css_class("tl-date-row");
  fromCaption_.set_xalign(0);
  toCaption_.set_xalign(0);
  fromCaption_.set_hexpand(true);
  toCaption_.set_hexpand(true);
  fromRow_.append(fromCaption_);
  fromRow_.append(fromEntry_);
  toRow_.append(toCaption_);
  toRow_.append(toEntry_);
  content_.append(fromRow_);
  content_.append(toRow_);
  content_.set_margin(kPopoverPadding);
  content_.set_size_request(kPopoverWidth - 2 * kPopoverPadding, -1);
  popover_.set_child(content_);
  popover_.add_css_class("tl-popover");
  popover_.set_position(Gtk::PositionType::BOTTOM);
  popover_.set_parent(button_);
  popover_.signal_closed().connect([this] {
    fromEntry_.commit();
    toEntry_.commit();
  });

  button_.signal_clicked().connect([this] { popover_.popup(); });
  fromEntry_.signalDateChanged().connect(sigc::mem_fun(*this, &DateWindowField::onFromEdited));
  toEntry_.signalDateChanged().connect(sigc::mem_fun(*this, &DateWindowField::onToEdited));
  showText();
}

DateWindowField::~DateWindowField() { popover_.unparent(); }

std::string DateWindowField::fmt(Date d) { return TimeFmt::windowDay(d); }

void DateWindowField::setWindow(Date from, Date to) {
  fromEntry_.setDate(from);
  toEntry_.setDate(to);
  toEntry_.setMinimum(from);
  showText();
}

bool DateWindowField::open() const { return popover_.get_visible(); }

void DateWindowField::showText() {
  std::string t = windowText(fromEntry_.date(), toEntry_.date());
  if (text_.get_text().raw() != t) text_.set_text(t);
}

void DateWindowField::onFromEdited(Date d) {
  // "Til" accepts days from the new first day on; its own date stays as it is until edited.
  toEntry_.setMinimum(d);
  showText();
  fromChanged_.emit(d);
}

void DateWindowField::onToEdited(Date d) {
  showText();
  toChanged_.emit(d);
}

}  // namespace tv::ui
