// The shared look applied to any widget: the card, the inset fill, a widget's own CSS rules, and
// images of our symbols.
#pragma once

#include <string>
#include <string_view>

#include <gdkmm/rgba.h>
#include <gtkmm/image.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/widget.h>

#include "views/tl/model/Palette.hpp"

namespace tv::ui {

// The card look around a widget's whole content: card fill, radius 16, a 1-point inner border and a
// soft shadow. Adds no space and sets no size.
void tlCard(Gtk::Widget& w);

// The frame of a main-window page: a scroll view on the platform's window background. It scrolls
// down, and sideways where a row cannot narrow to the detail column (a watcher card's fixed
// blocks), so no page asks the window for more than the detail column's minimum.
void tlPage(Gtk::ScrolledWindow& page);

// The faint fill behind a widget in a rounded rectangle of `radius`.
void tlInset(Gtk::Widget& w, double radius);

// Rules for this one widget (the selector `*` is the widget itself); a later call replaces them.
void setWidgetCss(Gtk::Widget& w, const std::string& declarations);

// A managed image of a symbol ("calendar") at `pixels`, coloured by the CSS colour it sits in.
Gtk::Image* symbolImage(std::string_view symbolName, int pixels);

Gdk::RGBA toGdk(TL::Rgba c);

}  // namespace tv::ui
