// The badge resolves its colour for the current style and applies the badge rule itself, so a
// named colour, a foreground level or a fixed colour all follow the same rule.
#include "views/tl/TLBadge.hpp"

#include "platform/ui/Appearance.hpp"
#include "views/tl/Look.hpp"
#include "views/tl/Theme.hpp"

namespace tv::ui {

TLBadge::TLBadge(const Glib::ustring& text, TL::Tint color, bool filled)
    : Gtk::Label(text), color_(color), filled_(filled) {
  add_css_class("tl-badge");
  repaint();
  Appearance::signalChanged().connect(sigc::mem_fun(*this, &TLBadge::repaint));
}

void TLBadge::setColor(TL::Tint color, bool filled) {
  if (color == color_ && filled == filled_) return;
  color_ = color;
  filled_ = filled;
  repaint();
}

TL::BadgeLook TLBadge::look() const { return TL::badgeLook(Theme::resolve(color_), filled_, Theme::resolve(TL::card)); }

void TLBadge::repaint() {
  auto l = look();
  setWidgetCss(*this, "background-color: " + TL::cssColor(l.fill) + "; color: " + TL::cssColor(l.text) + ";");
}

}  // namespace tv::ui
