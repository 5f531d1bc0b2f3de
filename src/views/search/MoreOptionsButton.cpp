// Edits reach the caller at once through the signal; there is no confirm or cancel. Setting the
// values from the state is guarded, so it never reports itself back as an edit.
#include "views/search/MoreOptionsButton.hpp"

#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {
constexpr int kFieldWidth = 220;
constexpr int kPadding = 16;
constexpr const char* kNote =
    "Søker SAS' award-flyt som også priser partnerfly (Air France, KLM m.fl.) — nødvendig for byer SAS "
    "ikke flyr selv, f.eks. SXM.";
}  // namespace

MoreOptionsButton::MoreOptionsButton() {
  add_css_class("tl-plain");
  add_css_class("tl-more-options");
  set_halign(Gtk::Align::START);
  text_.add_css_class("tl-more-text");
  label_.set_valign(Gtk::Align::CENTER);
  label_.append(text_);
  label_.append(*symbolImage("chevron.down", 9));
  set_child(label_);

  nameCaption_.add_css_class("tl-caption-text");
  nameCaption_.add_css_class("tl-secondary");
  nameCaption_.set_xalign(0);
  name_.set_placeholder_text("F.eks. USA i business");
  name_.set_size_request(kFieldWidth, -1);
  name_.set_halign(Gtk::Align::START);
  nameBlock_.append(nameCaption_);
  nameBlock_.append(name_);

  partners_.add_css_class("tl-partner-toggle");
  note_.set_text(kNote);
  note_.add_css_class("tl-caption-text");
  note_.add_css_class("tl-secondary");
  note_.set_wrap(true);
  note_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  note_.set_xalign(0);
  note_.set_halign(Gtk::Align::START);
  note_.set_size_request(kFieldWidth, -1);
  note_.set_max_width_chars(1);  // wrap at the box's width, not at the text's natural width
  partnerBlock_.append(partners_);
  partnerBlock_.append(note_);

  content_.set_margin(kPadding);
  content_.append(nameBlock_);
  content_.append(seats_);
  content_.append(stops_);
  content_.append(partnerBlock_);
  for (Gtk::Widget* w : {static_cast<Gtk::Widget*>(&nameBlock_), static_cast<Gtk::Widget*>(&seats_),
                         static_cast<Gtk::Widget*>(&stops_), static_cast<Gtk::Widget*>(&partnerBlock_)})
    w->set_halign(Gtk::Align::START);
  popover_.set_child(content_);
  popover_.add_css_class("tl-popover");
  popover_.set_position(Gtk::PositionType::BOTTOM);
  popover_.set_parent(*this);

  signal_clicked().connect([this] { popover_.popup(); });
  // A popover sizes its content for no particular width, which gives a wrapping label the height
  // of fewer lines than it wraps to at its 220 points: fix the note's height to what it needs there.
  popover_.signal_show().connect([this] {
    int min = 0, nat = 0, b1 = 0, b2 = 0;
    note_.set_size_request(kFieldWidth, -1);
    note_.measure(Gtk::Orientation::VERTICAL, kFieldWidth, min, nat, b1, b2);
    note_.set_size_request(kFieldWidth, nat);
  });
  name_.signal_changed().connect(sigc::mem_fun(*this, &MoreOptionsButton::edited));
  seats_.signalChanged().connect([this](int) { edited(); });
  stops_.signalChanged().connect([this](int) { edited(); });
  partners_.signal_toggled().connect(sigc::mem_fun(*this, &MoreOptionsButton::edited));
  setOptions(MoreOptions{});
}

MoreOptionsButton::~MoreOptionsButton() { popover_.unparent(); }

void MoreOptionsButton::setOptions(const MoreOptions& o) {
  syncing_ = true;
  if (name_.get_text().raw() != o.name) name_.set_text(o.name);
  seats_.setValue(o.minSeats);
  stops_.setValue(o.maxStops);
  if (partners_.get_active() != o.includePartners) partners_.set_active(o.includePartners);
  syncing_ = false;
}

MoreOptions MoreOptionsButton::options() const {
  return {name_.get_text(), seats_.value(), stops_.value(), partners_.get_active()};
}

bool MoreOptionsButton::open() const { return popover_.get_visible(); }

void MoreOptionsButton::edited() {
  if (!syncing_) changed_.emit(options());
}

}  // namespace tv::ui
