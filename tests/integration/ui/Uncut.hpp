// Whether the texts of a widget tree show whole: each label on screen is given at least its natural
// width and none is ellipsized. A scene asserts this where a row must wrap rather than cut.
#pragma once

#include <string>
#include <vector>

#include <gtkmm/label.h>
#include <gtkmm/widget.h>

namespace tv::test::ui {

// The labels under `root` that are drawn cut, each as "text: width given < natural".
inline std::vector<std::string> cutTexts(Gtk::Widget& root) {
  std::vector<std::string> out;
  if (auto* l = dynamic_cast<Gtk::Label*>(&root); l && l->get_mapped() && !l->get_text().empty()) {
    int mn = 0, nat = 0, b1 = 0, b2 = 0;
    l->measure(Gtk::Orientation::HORIZONTAL, -1, mn, nat, b1, b2);
    const int given = l->get_width() + l->get_margin_start() + l->get_margin_end();
    if (given < nat || l->get_layout()->is_ellipsized())
      out.push_back(l->get_text().raw() + ": " + std::to_string(given) + " < " + std::to_string(nat));
  }
  for (Gtk::Widget* c = root.get_first_child(); c; c = c->get_next_sibling()) {
    auto more = cutTexts(*c);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace tv::test::ui
