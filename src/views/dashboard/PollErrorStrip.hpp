// PollErrorStrip: the last pass's failed lookups in one line on a faint danger fill; the whole strip
// is one button that leads to the watchers page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

namespace tv::ui {

class PollErrorStrip : public Gtk::Button {
public:
  explicit PollErrorStrip(std::function<void()> action);

  // The pass's error lines, each as the worker wrote it.
  void setErrors(const std::vector<std::string>& errors);
  Gtk::Label& text() { return text_; }

private:
  Gtk::Box row_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Label text_;
};

}  // namespace tv::ui
