// The card lays out its content box over the whole allocation and draws the border over it; the
// corner badge is allocated past the top-trailing corner, outside the card's own bounds.
#include "views/hits/TripCardView.hpp"

#include <gtkmm/snapshot.h>

#include <algorithm>

#include "platform/ui/Appearance.hpp"
#include "views/actions/BookingOpener.hpp"
#include "views/hits/HitTints.hpp"
#include "views/hits/InPlace.hpp"
#include "views/tl/Look.hpp"
#include "views/tl/Theme.hpp"

namespace tv::ui {

namespace {

// Rounds the border drawn in snapshot_vfunc.
constexpr float kRadius = 16;
constexpr int kCornerShift = 8;

}  // namespace

TripCardView::TripCardView() {
  add_css_class("tl-trip");
  build();
  // Both are direct children of this widget, without a layout manager's help: the measure,
  // allocate and snapshot functions below place and draw them by hand.
  card_.set_parent(*this);
  corner_.set_parent(*this);
  // The border colour is resolved at each draw, so a change of appearance needs a redraw and no
  // new sync.
  Appearance::signalChanged().connect(sigc::mem_fun(*this, &TripCardView::queue_draw));
}

TripCardView::~TripCardView() {
  // GTK expects a widget's children to be unparented before it is finalized, and these were
  // attached with set_parent, not through a container.
  card_.unparent();
  corner_.unparent();
}

void TripCardView::build() {
  tlCard(card_);
  card_.add_css_class("tl-trip-card");

  // The header's items stand on the first text baseline; the padded badge through its holder.
  for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&title_, &flight_}) w->set_valign(Gtk::Align::BASELINE);
  title_.set_single_line_mode(true);
  title_.set_ellipsize(Pango::EllipsizeMode::END);
  title_.set_xalign(0);
  headerSpacer_.set_hexpand(true);
  flight_.add_css_class("tl-trip-flight");
  flight_.set_single_line_mode(true);
  header_.append(title_);
  header_.append(badgeOnBaseline_);
  header_.append(headerSpacer_);
  header_.append(flight_);

  soldOutText_.add_css_class("tl-soldout-text");
  soldOutText_.set_wrap(true);
  soldOutText_.set_xalign(0);
  soldOutText_.set_halign(Gtk::Align::START);

  // On a narrow card the fare text breaks onto a second line rather than losing its points.
  pill_.set_wrap(true);
  pill_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  pill_.set_natural_wrap_mode(Gtk::NaturalWrapMode::NONE);  // asks for one line, breaks only when short of it
  pill_.set_valign(Gtk::Align::CENTER);
  fareSpacer_.set_hexpand(true);
  bookLabel_.set_text(std::string(TripCard::kBookButton));
  book_.set_child(bookLabel_);
  book_.add_css_class("tl-book-button");
  book_.set_valign(Gtk::Align::CENTER);
  book_.set_focus_on_click(false);
  book_.signal_clicked().connect([this] { openBookingURL(match_.bookingURL); });
  fareRow_.append(pill_);
  fareRow_.append(fareSpacer_);
  fareRow_.append(book_);

  dot_.add_css_class("tl-found-dot");
  dot_.set_valign(Gtk::Align::CENTER);
  dot_.set_halign(Gtk::Align::START);
  found_.add_css_class("tl-found-text");
  found_.set_xalign(0);
  foundLine_.append(dot_);
  foundLine_.append(found_);

  card_.append(header_);
  card_.append(soldOutText_);
  card_.append(timeline_);
  card_.append(fareRow_);
  card_.append(foundLine_);
  corner_.set_visible(false);
}

// The content depends on `now` as well as on the hit, so an unchanged hit can still need new texts
// or colours. Only when both are equal does the call end early.
void TripCardView::sync(const Match& m, const std::vector<Search>& searches, Date now) {
  TripCard::Content c = TripCard::content(m, searches, now);
  const bool sameHit = synced_ && m == match_;
  if (sameHit && c == content_) return;
  if (!sameHit) match_ = m;
  // A sold-out hit hides the timeline in apply(), so its old contents can stay.
  if (!m.soldOut) timeline_.sync(m);
  // Must run before content_ and synced_ are updated: apply() compares the new found line with the
  // old content_, and the border test below does too.
  apply(c);
  const bool borderChanged = !synced_ || !(c.border == content_.border);
  content_ = std::move(c);
  synced_ = true;
  // The border is painted by snapshot_vfunc from content_, so no child widget would trigger the
  // redraw.
  if (borderChanged) queue_draw();
}

void TripCardView::apply(const TripCard::Content& c) {
  const bool soldOut = c.header.soldOut;
  setClass(title_, "tl-trip-route", soldOut);
  setClass(title_, "tl-trip-cities", !soldOut);
  setText(title_, c.header.text);
  showBadge(badge_, c.header.badge);
  // The flexible space follows the route of a sold-out record, so "UTSOLGT" stands at the trailing
  // edge; on an available hit it follows the badge, so the flight numbers do.
  Gtk::Widget& beforeSpace = soldOut ? static_cast<Gtk::Widget&>(title_) : badgeOnBaseline_;
  if (headerSpacer_.get_prev_sibling() != &beforeSpace) header_.reorder_child_after(headerSpacer_, beforeSpace);
  flight_.set_visible(c.header.flight.has_value());
  if (c.header.flight) setText(flight_, *c.header.flight);

  soldOutText_.set_visible(c.soldOutText.has_value());
  if (c.soldOutText) setText(soldOutText_, *c.soldOutText);
  timeline_.set_visible(!soldOut);
  fareRow_.set_visible(c.fareText.has_value());
  if (c.fareText) setText(pill_, *c.fareText);
  book_.set_visible(c.bookingButton);

  if (!synced_ || !(c.found == content_.found)) {
    setText(found_, c.found.text);
    setWidgetCss(dot_, "background-color: " + cssColorOf(c.found.dot) + ";");
    setWidgetCss(found_, "color: " + cssColorOf(c.found.textTint) + ";");
    setClass(found_, "tl-found-fresh", c.found.semibold);
  }
  showBadge(corner_, c.corner);
}

// Wrapped text makes the height depend on the width, so the width must be settled first.
Gtk::SizeRequestMode TripCardView::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void TripCardView::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                 int& minimumBaseline, int& naturalBaseline) const {
  // The corner badge lies over the card and asks for no room of its own.
  card_.measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
  // -1 tells GTK that the card has no baseline, so a surrounding row cannot align it by its inner
  // text.
  minimumBaseline = naturalBaseline = -1;
}

void TripCardView::size_allocate_vfunc(int width, int height, int) {
  card_.size_allocate(Gtk::Allocation(0, 0, width, height), -1);
  if (!corner_.get_visible()) return;
  int minW = 0, natW = 0, minH = 0, natH = 0, b1 = 0, b2 = 0;
  corner_.measure(Gtk::Orientation::HORIZONTAL, -1, minW, natW, b1, b2);
  // The height is measured for the natural width, the width the badge is then given.
  corner_.measure(Gtk::Orientation::VERTICAL, natW, minH, natH, b1, b2);
  // With a card 300 wide and a badge 40 by 20, x is 300 - 40 + 8 = 268 and y is -8, so the badge
  // ends at 308, 8 past the trailing edge and 8 above the top.
  corner_.size_allocate(Gtk::Allocation(width - natW + kCornerShift, -kCornerShift, natW, natH), -1);
}

// The drawing order is the stacking order: the card, the border over its edge, then the badge over
// both.
void TripCardView::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  snapshot_child(card_, snapshot);
  const float w = static_cast<float>(get_width()), h = static_cast<float>(get_height());
  TL::Rgba c = Theme::resolve(toTL(content_.border));
  // A fully transparent colour means no border, and an empty allocation has nothing to outline.
  if (c.a > 0 && w > 0 && h > 0) {
    GskRoundedRect outline;
    graphene_rect_t r = GRAPHENE_RECT_INIT(0, 0, w, h);
    gsk_rounded_rect_init_from_rect(&outline, &r, kRadius);
    const float widths[4] = {1, 1, 1, 1};
    GdkRGBA g{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)};
    const GdkRGBA colors[4] = {g, g, g, g};
    gtk_snapshot_append_border(snapshot->gobj(), &outline, widths, colors);
  }
  if (corner_.get_visible()) snapshot_child(corner_, snapshot);
}

}  // namespace tv::ui
