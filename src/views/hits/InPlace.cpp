// The toolkit would re-lay out and redraw on every set, equal or not.
#include "views/hits/InPlace.hpp"

#include <string>

#include "views/hits/HitTints.hpp"

namespace tv::ui {

void setText(Gtk::Label& label, std::string_view text) {
  if (label.get_text().raw() != text) label.set_text(std::string(text));
}

void setClass(Gtk::Widget& w, const char* cssClass, bool on) {
  if (w.has_css_class(cssClass) == on) return;
  if (on)
    w.add_css_class(cssClass);
  else
    w.remove_css_class(cssClass);
}

void showBadge(TLBadge& badge, const std::optional<Badge>& model) {
  if (badge.get_visible() != model.has_value()) badge.set_visible(model.has_value());
  if (!model) return;
  setText(badge, model->text);
  badge.setColor(toTL(model->color), model->filled);
}

}  // namespace tv::ui
