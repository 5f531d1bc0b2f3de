// SearchButton: the gradient call-to-action capsule "Søk" that submits the search card. It glows in
// the accent colour, grows a little under the pointer (a spring, no overshoot) and dims when
// disabled; with reduce motion it never grows and its glow changes at once.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "platform/GObjectPtr.hpp"

typedef struct _AdwAnimation AdwAnimation;

namespace tv::ui {

class SearchButton : public Gtk::Button {
public:
  SearchButton();
  ~SearchButton() override;

  // The caller's flag: a disabled button is half transparent, has no glow and ignores clicks.
  void setDisabled(bool disabled);
  bool disabled() const { return !get_sensitive(); }

  // The pointer is over the button.
  bool hovering() const { return hovering_; }
  // How far the hover look has come, 0 (none) to 1 (full glow and size); what is drawn now.
  double hoverProgress() const { return progress_; }
  double scale() const;
  double glowOpacity() const;
  double glowBlur() const;

protected:
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
  struct Target;
  void hover(bool on);
  void setProgress(double p);

  Gtk::Box label_{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::Label text_{"Søk"};
  bool hovering_ = false;
  double progress_ = 0;
  Target* target_ = nullptr;
  sigc::connection enter_, leave_;
  GRef<AdwAnimation> spring_;
};

}  // namespace tv::ui
