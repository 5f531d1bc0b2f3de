// The strip's rows are fixed widgets updated in place; the error lines are keyed by their text.
#include "views/activity/LastCheckStripView.hpp"

#include "engine/Worker.hpp"

namespace tv::ui {

namespace {

// Writes only on a difference, so a repeated sync with unchanged content leaves the label alone.
void setText(Gtk::Label& l, const std::string& t) {
  if (l.get_text().raw() != t) l.set_text(t);
}

}  // namespace

LastCheckStripView::LastCheckStripView(Worker& worker, const PollSummary& poll)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8), worker_(worker), poll_(poll) {
  add_css_class("tl-last-check");
  heading_.add_css_class("tl-last-check-heading");
  row_.append(heading_);
  for (auto& s : stats_) {
    s.value.add_css_class("tl-stat-value");
    s.label.add_css_class("tl-stat-label");
    s.box.set_valign(Gtk::Align::CENTER);
    s.box.append(s.value);
    s.box.append(s.label);
    row_.append(s.box);
  }
  newAlerts_.add_css_class("tl-last-check-new");
  soldOut_.add_css_class("tl-last-check-soldout");
  row_.append(newAlerts_);
  row_.append(soldOut_);
  append(row_);
  errors_.add_css_class("tl-last-check-errors");
  append(errors_);

  // Only the running flag is followed here; a new summary arrives through setPoll instead. The
  // labels have no text yet, hence the immediate sync.
  follow_.follow(worker_.signalIsRunning());
  follow_.syncNow();
}

// An equal summary ends here without a redraw. Otherwise the copy is replaced before sync, which
// reads poll_ and not the argument.
void LastCheckStripView::setPoll(const PollSummary& poll) {
  if (poll == poll_) return;
  poll_ = poll;
  sync();
}

void LastCheckStripView::sync() {
  content_ = LastCheckStrip::content(poll_, worker_.isRunning());
  setText(heading_, content_.heading);
  // Bounded by the three fixed pairs and by the content: with two stats, the third pair keeps its
  // earlier text.
  for (std::size_t i = 0; i < 3 && i < content_.stats.size(); ++i) {
    setText(stats_[i].value, content_.stats[i].value);
    setText(stats_[i].label, std::string(content_.stats[i].label));
  }
  // Without a value the label is only hidden; its old text stays until the next value overwrites
  // it.
  newAlerts_.set_visible(content_.newAlerts.has_value());
  if (content_.newAlerts) setText(newAlerts_, *content_.newAlerts);
  soldOut_.set_visible(content_.soldOut.has_value());
  if (content_.soldOut) setText(soldOut_, *content_.soldOut);

  errors_.set_visible(!content_.errorLines.empty());
  errorLines_.sync(
      content_.errorLines,
      [](const std::string& line) {
        auto l = std::make_unique<Gtk::Label>(line);
        l->add_css_class("tl-last-check-error");
        l->set_xalign(0);
        l->set_wrap(true);
        // Breaks inside a word when it must, so one long unbroken token in an error cannot force
        // the strip wider.
        l->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
        return l;
      },
      [](Gtk::Label&, const std::string&) {});
}

}  // namespace tv::ui
