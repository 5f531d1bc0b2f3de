// The card's padding is split between the header and the revealed content, so that a closed card
// is the header with 16 around it, and the content's clip runs at the card's own edges (a trip
// card's corner badge stands 8 past its card and must not be cut).
//
// The trip cards are built when the journey first opens, not with the page: the text builds each
// row as it comes into view, but GTK builds rows lazily only inside a list view's own scrolling,
// and the page's one scroll view holds ordinary boxes; a closed journey therefore costs only its
// header.
#include "views/hits/JourneySectionView.hpp"

#include "views/hits/HitTints.hpp"
#include "views/hits/InPlace.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {

constexpr int kPadding = 16;
constexpr int kRowGap = 14;

}  // namespace

DirectionGroupView::DirectionGroupView() : Gtk::Box(Gtk::Orientation::VERTICAL, 10) {
  add_css_class("tl-direction-group");
  label_.add_css_class("tl-group-label");
  count_.add_css_class("tl-group-count");
  labelRow_.set_halign(Gtk::Align::START);
  labelRow_.append(label_);
  labelRow_.append(count_);
  append(labelRow_);
  append(grid_);
}

void DirectionGroupView::sync(const JourneySection::Group& group, const std::vector<Search>& searches, Date now) {
  setText(label_, std::string(group.label));
  setText(count_, group.count);
  grid_.sync(*group.hits, searches, now);
}

struct JourneySectionView::Body {
  Gtk::Box box{Gtk::Orientation::VERTICAL, kRowGap};
  DirectionGroupView out, ret;
};

JourneySectionView::JourneySectionView(AppState& state, HitsPage::ExpandedBinding expanded)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      state_(state),
      expanded_(std::move(expanded)),
      spring_(*this, [this](double p) {
        chevron_.setDegrees(JourneySection::chevronDegrees(true) * p);
        reveal_.setProgress(p);
      }) {
  tlCard(*this);
  add_css_class("tl-journey");

  chevron_.set_valign(Gtk::Align::CENTER);
  title_.add_css_class("tl-journey-title");
  title_.set_single_line_mode(true);
  title_.set_ellipsize(Pango::EllipsizeMode::END);
  title_.set_xalign(0);
  spacer_.set_hexpand(true);
  dateSpan_.add_css_class("tl-journey-dates");
  for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&chevron_, &title_, &hits_, &soldOut_, &cheapest_, &spacer_,
                                                            &dateSpan_}) {
    w->set_valign(Gtk::Align::CENTER);
    headerRow_.append(*w);
  }
  headerButton_.add_css_class("tl-plain");
  headerButton_.add_css_class("tl-journey-header");
  headerButton_.set_child(headerRow_);
  headerButton_.set_margin_top(kPadding);
  headerButton_.set_margin_start(kPadding);
  headerButton_.set_margin_end(kPadding);
  headerButton_.set_margin_bottom(kRowGap);
  headerButton_.signal_clicked().connect(sigc::mem_fun(*this, &JourneySectionView::toggle));
  append(headerButton_);
  append(reveal_);
}

JourneySectionView::~JourneySectionView() {
  // The body's box goes before the reveal box that holds it.
  reveal_.unsetChild();
}

void JourneySectionView::sync(JourneyGroup journey, Date now) {
  if (!synced_ || !(journey == journey_)) {
    journey_ = std::move(journey);
    applyHeader();
  }
  const bool first = !synced_;
  synced_ = true;
  if (first && expanded()) {
    // A journey the user opened that comes back (a filter hid it) stands open at once.
    syncBody(now);
    spring_.moveTo(true);
    return;
  }
  if (expanded() && body_) syncBody(now);
}

void JourneySectionView::refreshTimes(Date now) {
  if (expanded() && body_) syncBody(now);
}

void JourneySectionView::toggle() {
  const bool open = !expanded_.get();
  expanded_.set(open);
  if (open) syncBody(dateNow());
  spring_.moveTo(open);
}

void JourneySectionView::applyHeader() {
  JourneySection::Header h = JourneySection::header(journey_);
  if (synced_ && h == header_) return;
  setText(title_, h.title);
  showBadge(hits_, h.hits);
  showBadge(soldOut_, h.soldOut);
  showBadge(cheapest_, h.cheapest);
  dateSpan_.set_visible(h.dateSpan.has_value());
  if (h.dateSpan) setText(dateSpan_, *h.dateSpan);
  header_ = std::move(h);
}

void JourneySectionView::syncBody(Date now) {
  if (!body_) {
    body_ = std::make_unique<Body>();
    body_->box.add_css_class("tl-journey-body");
    body_->box.set_margin_start(kPadding);
    body_->box.set_margin_end(kPadding);
    body_->box.set_margin_bottom(kRowGap);
    body_->box.append(body_->out);
    body_->box.append(body_->ret);
    reveal_.setChild(body_->box);
  }
  bool out = false, ret = false;
  for (const JourneySection::Group& g : JourneySection::groups(journey_)) {
    const bool isOut = g.hits == &journey_.out;
    (isOut ? body_->out : body_->ret).sync(g, state_.searches(), now);
    (isOut ? out : ret) = true;
  }
  body_->out.set_visible(out);
  body_->ret.set_visible(ret);
}

DirectionGroupView* JourneySectionView::outGroup() const { return body_ ? &body_->out : nullptr; }
DirectionGroupView* JourneySectionView::retGroup() const { return body_ ? &body_->ret : nullptr; }

TripCardView* JourneySectionView::card(std::int64_t id) const {
  if (!body_) return nullptr;
  if (auto* c = body_->out.grid().card(id)) return c;
  return body_->ret.grid().card(id);
}

}  // namespace tv::ui
