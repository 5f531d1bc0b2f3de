// The button has no chrome of its own: the card look sits on its content, so the focus ring stays
// the button's and the hover border is drawn inside the card.
#include "views/dashboard/StatCard.hpp"

#include <gtkmm/eventcontrollermotion.h>

#include "views/dashboard/TintPaint.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {
constexpr int kSquare = 34;
}  // namespace

StatCard::StatCard(std::function<void()> action) {
  add_css_class("tl-plain");
  add_css_class("tl-stat-card");
  set_hexpand(true);
  tlCard(card_);
  card_.add_css_class("tl-stat-card-body");
  // The card fills the button, so tiles whose note took two lines and those that did not keep one height.
  card_.set_valign(Gtk::Align::FILL);

  square_.set_size_request(kSquare, kSquare);
  // Set, so the icon's own expansion stays inside the square.
  square_.set_hexpand(false);
  square_.set_valign(Gtk::Align::CENTER);
  square_.set_halign(Gtk::Align::START);

  title_.add_css_class("tl-caption-text");
  title_.add_css_class("tl-secondary");
  title_.set_xalign(0);
  value_.add_css_class("tl-stat-card-value");
  sub_.add_css_class("tl-caption-text");
  sub_.add_css_class("tl-tertiary");
  // Where the tile is too narrow the note breaks between words: its figure is the point. Only a
  // tile too narrow even for two lines cuts its second line, rather than widen the page.
  sub_.set_wrap(true);
  sub_.set_natural_wrap_mode(Gtk::NaturalWrapMode::NONE);  // asks for one line, breaks only when short of it
  sub_.set_lines(2);
  sub_.set_ellipsize(Pango::EllipsizeMode::END);
  sub_.set_xalign(0);
  valueRow_.set_valign(Gtk::Align::BASELINE);
  value_.set_valign(Gtk::Align::BASELINE);
  sub_.set_valign(Gtk::Align::BASELINE);
  valueRow_.append(value_);
  valueRow_.append(sub_);
  texts_.set_valign(Gtk::Align::CENTER);
  texts_.append(title_);
  texts_.append(valueRow_);
  spacer_.set_hexpand(true);

  chevron_ = symbolImage("chevron.right", 10);
  chevron_->add_css_class("tl-tertiary");
  chevron_->set_valign(Gtk::Align::CENTER);

  card_.append(square_);
  card_.append(texts_);
  card_.append(spacer_);
  card_.append(*chevron_);
  set_child(card_);

  auto motion = Gtk::EventControllerMotion::create();
  enter_ = motion->signal_enter().connect([this](double, double) { hover(true); });
  leave_ = motion->signal_leave().connect([this] { hover(false); });
  add_controller(motion);
  signal_clicked().connect(std::move(action));
  hover(false);
}

StatCard::~StatCard() {
  // The toolkit reports the pointer leaving while it takes the widget down.
  enter_.disconnect();
  leave_.disconnect();
}

void StatCard::sync(const Dashboard::StatCardContent& c) {
  if (iconSymbol_ != c.icon) {
    iconSymbol_ = std::string(c.icon);
    if (icon_) square_.remove(*icon_);
    icon_ = symbolImage(c.icon, 16);
    icon_->add_css_class("tl-stat-icon");
    icon_->set_hexpand(true);
    icon_->set_halign(Gtk::Align::CENTER);
    icon_->set_valign(Gtk::Align::CENTER);
    square_.append(*icon_);
  }
  if (title_.get_text().raw() != c.title) title_.set_text(std::string(c.title));
  if (value_.get_text().raw() != c.value) value_.set_text(c.value);
  if (sub_.get_text().raw() != c.sub) sub_.set_text(c.sub);
  accent_ = c.accent;
  paint();
}

void StatCard::paint() {
  const TL::Tint tint = Dashboard::cardTint(accent_);
  paintFill(square_, tint.times(0.1), 9);
  if (icon_) paintColor(*icon_, tint);
  paintColor(value_, Dashboard::valueTint(accent_));
}

// Not animated: the border and the chevron change at once.
void StatCard::hover(bool on) {
  hovering_ = on;
  if (on) {
    card_.add_css_class("tl-hover");
  } else {
    card_.remove_css_class("tl-hover");
  }
  chevron_->set_opacity(on ? 1.0 : 0.4);
}

}  // namespace tv::ui
