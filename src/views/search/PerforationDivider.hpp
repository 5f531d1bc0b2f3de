// PerforationDivider: the dashed tear line with a round notch over each end that splits the search
// card into its two halves. It takes the width offered to it; the notches reach half their width
// beyond its ends, where the card's edges are.
#pragma once

#include <gtkmm/widget.h>

namespace tv::ui {

class PerforationDivider : public Gtk::Widget {
public:
  PerforationDivider();
  // The dashes drawn at the current width.
  int dashCount() const;

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int for_size, int& minimum, int& natural, int& minimum_baseline,
                     int& natural_baseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;
};

}  // namespace tv::ui
