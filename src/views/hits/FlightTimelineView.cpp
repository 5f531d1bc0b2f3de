// The three columns of the timeline; every text comes from the timeline model.
#include "views/hits/FlightTimelineView.hpp"

#include "views/hits/InPlace.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {

// Builds a row of departure, connector and arrival once, then refills its labels for each flight.
// endpoint() sets up both ends from the same steps, differing in alignment and in the marker.
// sync() asks the model for the texts, compares them with the last ones kept in content_, and
// touches the labels only when something differs.
void endpoint(Gtk::Box& column, Gtk::Box& row, Gtk::Label& time, Gtk::Label* marker, Gtk::Label& sub, Gtk::Align align) {
  column.set_halign(align);
  column.set_valign(Gtk::Align::START);
  row.set_halign(align);
  row.set_valign(Gtk::Align::START);
  time.add_css_class("tl-timeline-time");
  time.set_valign(Gtk::Align::START);
  row.append(time);
  // The departure end passes null and gets no marker.
  if (marker) {
    marker->add_css_class("tl-timeline-marker");
    marker->set_valign(Gtk::Align::START);
    marker->set_margin_top(1);
    row.append(*marker);
  }
  sub.add_css_class("tl-timeline-sub");
  sub.set_halign(align);
  column.append(row);
  column.append(sub);
}

}  // namespace

FlightTimelineView::FlightTimelineView() : Gtk::Box(Gtk::Orientation::HORIZONTAL, 14) {
  add_css_class("tl-timeline");
  set_valign(Gtk::Align::START);
  endpoint(depart_, departRow_, departTime_, nullptr, departSub_, Gtk::Align::START);
  endpoint(arrive_, arriveRow_, arriveTime_, &marker_, arriveSub_, Gtk::Align::END);

  // The middle takes all the width the two ends leave; its text is cut to one line.
  centre_.set_hexpand(true);
  centre_.set_valign(Gtk::Align::START);
  centre_.set_margin_top(3);
  middle_.add_css_class("tl-timeline-middle");
  middle_.set_single_line_mode(true);
  middle_.set_ellipsize(Pango::EllipsizeMode::END);
  middle_.set_halign(Gtk::Align::CENTER);
  // Both lines expand, so they share the free width equally and the aeroplane stays in the middle.
  for (Gtk::Box* line : {&lineBefore_, &lineAfter_}) {
    line->add_css_class("tl-timeline-line");
    line->set_hexpand(true);
    line->set_valign(Gtk::Align::CENTER);
  }
  Gtk::Image* plane = symbolImage("airplane", 9);
  plane->add_css_class("tl-timeline-plane");
  connector_.set_valign(Gtk::Align::CENTER);
  connector_.append(lineBefore_);
  connector_.append(*plane);
  connector_.append(lineAfter_);
  centre_.append(middle_);
  centre_.append(connector_);

  append(depart_);
  append(centre_);
  append(arrive_);
  // Hidden until a sync brings an arrival on a later day.
  marker_.set_visible(false);
}

void FlightTimelineView::sync(const Match& m) {
  FlightTimeline::Content c = FlightTimeline::content(m);
  // The flag matters on the first call: content equal to a default-constructed Content would
  // otherwise count as already shown, and the labels would never be filled.
  if (synced_ && c == content_) return;
  synced_ = true;
  content_ = std::move(c);
  setText(departTime_, content_.departTime);
  setText(departSub_, content_.departSub);
  setText(middle_, content_.middle);
  setText(arriveTime_, content_.arriveTime);
  setText(arriveSub_, content_.arriveSub);
  setText(marker_, FlightTimeline::markerText(content_.arrivePlusDays));
  // Shown from one day up; 0 or a negative difference hides it, and since hidden children take no
  // space, the time then stands alone at the edge.
  marker_.set_visible(content_.arrivePlusDays >= 1);
}

}  // namespace tv::ui
