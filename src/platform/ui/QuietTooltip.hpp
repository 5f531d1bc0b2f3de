// A control's tooltip stays hidden while its own popover is open. GTK asks the widget under the
// pointer and then its parents for a tooltip, and a popover's parent is the control that opened it,
// so without this the control's tooltip opens over the popover's first entry.
#pragma once

#include <gtkmm/popover.h>
#include <gtkmm/widget.h>

namespace tv::ui {

// `owner` (the control, or the row that carries the tooltip for it) shows no tooltip while
// `popover` is shown, and its own again once it is closed.
void quietTooltipWhileOpen(Gtk::Widget& owner, Gtk::Popover& popover);

// The popover that `control` keeps as a child of its own (a drop-down's list); null when it has none.
Gtk::Popover* ownPopover(Gtk::Widget& control);

}  // namespace tv::ui
