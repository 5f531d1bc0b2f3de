// The owner's tooltip text stays set; only whether it is offered follows the popover's visibility.
#include "platform/ui/QuietTooltip.hpp"

namespace tv::ui {

void quietTooltipWhileOpen(Gtk::Widget& owner, Gtk::Popover& popover) {
  // Tracked by the owner, so a popover that closes while its control is taken down calls nothing.
  popover.property_visible().signal_changed().connect(sigc::track_obj(
      [&owner, &popover] { owner.set_has_tooltip(!popover.get_visible() && !owner.get_tooltip_text().empty()); },
      owner));
}

Gtk::Popover* ownPopover(Gtk::Widget& control) {
  for (Gtk::Widget* c = control.get_first_child(); c; c = c->get_next_sibling())
    if (auto* p = dynamic_cast<Gtk::Popover*>(c)) return p;
  return nullptr;
}

}  // namespace tv::ui
