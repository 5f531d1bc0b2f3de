// SwapButton: the search card's round button between the two airport fields, its arrows turned
// half a turn while the card's swap flag is set; each change of the flag turns them through a
// spring without overshoot. The card never flips the flag under reduce motion, so nothing turns.
#pragma once

#include <gtkmm/button.h>

#include "platform/GObjectPtr.hpp"

typedef struct _AdwAnimation AdwAnimation;

namespace tv::ui {

class SwapButton : public Gtk::Button {
public:
  SwapButton();
  ~SwapButton() override;

  // Turned (180 degrees) or not; `animate` false shows the end at once.
  void setTurned(bool turned, bool animate);
  bool turned() const { return turned_; }
  // The angle the arrows are drawn at now, in degrees.
  double angle() const { return angle_; }

protected:
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
  struct Target;
  void setAngle(double degrees);

  bool turned_ = false;
  double angle_ = 0;
  Target* target_ = nullptr;
  GRef<AdwAnimation> spring_;
};

}  // namespace tv::ui
