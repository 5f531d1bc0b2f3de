// An AdwClamp wrapped by gtkmm like any other widget; tightening threshold = maximum size.
#include "platform/ui/Clamp.hpp"

#include <adwaita.h>

namespace tv::ui {

Clamp::Clamp(int maximumSize) : Gtk::Widget(GTK_WIDGET(adw_clamp_new())) {
  adw_clamp_set_maximum_size(ADW_CLAMP(gobj()), maximumSize);
  adw_clamp_set_tightening_threshold(ADW_CLAMP(gobj()), maximumSize);
}

Clamp::~Clamp() = default;

void Clamp::setChild(Gtk::Widget* child) { adw_clamp_set_child(ADW_CLAMP(gobj()), child ? child->gobj() : nullptr); }

int Clamp::maximumSize() const { return adw_clamp_get_maximum_size(ADW_CLAMP(const_cast<GtkWidget*>(gobj()))); }

}  // namespace tv::ui
