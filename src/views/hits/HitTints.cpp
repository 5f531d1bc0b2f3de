// One table from the models' colour names to the palette, in both forms.
#include "views/hits/HitTints.hpp"

#include "platform/NumText.hpp"

namespace tv::ui {

namespace {

// Translates the models' colour names in two ways: toTL() gives a tint object, while cssColorOf()
// gives a CSS expression naming a palette colour. The two switches are separate and must be
// extended together when a colour is added. Here clear has no name, and null tells cssColorOf() to
// write "transparent".
const char* cssName(PaletteColor c) {
  switch (c) {
    case PaletteColor::primary: return "tl_primary";
    case PaletteColor::secondary: return "tl_secondary";
    case PaletteColor::tertiary: return "tl_tertiary";
    case PaletteColor::accent: return "tl_accent";
    case PaletteColor::success: return "tl_success";
    case PaletteColor::warn: return "tl_warn";
    case PaletteColor::danger: return "tl_danger";
    case PaletteColor::clear: return nullptr;
  }
  return nullptr;
}

}  // namespace

TL::Tint toTL(PaletteColor color) {
  switch (color) {
    case PaletteColor::primary: return TL::primary;
    case PaletteColor::secondary: return TL::secondary;
    case PaletteColor::tertiary: return TL::tertiary;
    case PaletteColor::accent: return TL::accent;
    case PaletteColor::success: return TL::success;
    case PaletteColor::warn: return TL::warn;
    case PaletteColor::danger: return TL::danger;
    case PaletteColor::clear: break;
  }
  // clear has no palette entry, so an all-zero colour stands for it.
  return TL::Tint::fixed({0, 0, 0, 0});
}

TL::Tint toTL(Tint tint) { return toTL(tint.color).times(tint.opacity); }

std::string cssColorOf(Tint tint) {
  const char* name = cssName(tint.color);
  // Zero or negative opacity takes the same way out as a missing name, so alpha() is written with
  // a positive factor only.
  if (!name || tint.opacity <= 0) return "transparent";
  return std::string("alpha(@") + name + ", " + num::toText(tint.opacity) + ")";
}

}  // namespace tv::ui
