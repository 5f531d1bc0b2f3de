// Small in-place updates shared by the hits widgets: a label's text, a CSS class, a badge's text
// and colour, each touched only when it changes (a sync that changes nothing redraws nothing).
#pragma once

#include <optional>
#include <string_view>

#include <gtkmm/label.h>

#include "views/hits/model/Tint.hpp"
#include "views/tl/TLBadge.hpp"

namespace tv::ui {

void setText(Gtk::Label& label, std::string_view text);
void setClass(Gtk::Widget& w, const char* cssClass, bool on);
// Shows the badge with the model's text and colour, or hides it.
void showBadge(TLBadge& badge, const std::optional<Badge>& model);

}  // namespace tv::ui
