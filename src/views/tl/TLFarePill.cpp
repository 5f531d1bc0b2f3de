// All of the pill's look is in the stylesheet.
#include "views/tl/TLFarePill.hpp"

namespace tv::ui {

TLFarePill::TLFarePill(const Glib::ustring& text) : Gtk::Label(text) { add_css_class("tl-fare-pill"); }

}  // namespace tv::ui
