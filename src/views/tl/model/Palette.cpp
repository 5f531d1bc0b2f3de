// The palette table. Light values sit on a warm paper window with white cards; dark values keep the
// same hues, lifted so that text in them stays readable on the dark cards.
#include "views/tl/model/Palette.hpp"

#include <algorithm>
#include <cmath>

#include "platform/NumText.hpp"

namespace tv::TL {

namespace {

constexpr Rgba hex(unsigned v, double a = 1) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, a};
}

constexpr std::array<NamedColor, 10> kNamed{{
    {Name::brand, "TLBrand", "tl_brand", hex(0x1d3c6e), hex(0x9db8ea)},
    {Name::accent, "TLAccent", "tl_accent", hex(0xc8671a), hex(0xf0a057)},
    {Name::success, "TLSuccess", "tl_success", hex(0x1f8a55), hex(0x4cc28a)},
    {Name::successBg, "TLSuccessBg", "tl_success_bg", hex(0xe2f4ea), hex(0x173a2a)},
    {Name::danger, "TLDanger", "tl_danger", hex(0xd03a3a), hex(0xff6b6b)},
    {Name::warn, "TLWarn", "tl_warn", hex(0xb9770e), hex(0xf2b443)},
    {Name::peach, "TLPeach", "tl_peach", hex(0xf6cfa8), hex(0xedbb8e)},
    {Name::card, "TLCard", "tl_card", hex(0xffffff), hex(0x2c2f35)},
    {Name::window, "TLWindow", "tl_window", hex(0xf5f2ed), hex(0x1c1d21)},
    {Name::panel, "TLPanel", "tl_panel", hex(0x17305a), hex(0x14284a)},
}};

// The desktop style's label colour (rgba(0,0,0,0.8) on light, white on dark) and the opacities of
// its dimmed labels.
constexpr Rgba kPrimaryLight{0, 0, 0, 0.8};
constexpr Rgba kPrimaryDark{1, 1, 1, 1};
constexpr double kSecondary = 0.55;
constexpr double kTertiary = 0.35;

std::string channel(double v) {
  double c = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
  return num::toText(static_cast<std::int64_t>(std::lround(c * 255.0)));
}

std::string opacity(double v) {
  double c = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
  // Three decimals are finer than any screen shows and keep the text short.
  return num::toText(std::round(c * 1000.0) / 1000.0);
}

std::string define(const std::string& name, Rgba c) { return "@define-color " + name + " " + cssColor(c) + ";\n"; }

}  // namespace

std::span<const NamedColor> namedColors() { return kNamed; }

Rgba color(Name name, Scheme scheme) {
  const NamedColor& c = kNamed[static_cast<std::size_t>(name)];
  return scheme == Scheme::dark ? c.dark : c.light;
}

std::optional<Rgba> colorNamed(std::string_view assetName, Scheme scheme) {
  for (const auto& c : kNamed) {
    if (assetName == c.assetName) return scheme == Scheme::dark ? c.dark : c.light;
  }
  return std::nullopt;
}

Rgba ink(Ink level, Scheme scheme) {
  Rgba p = scheme == Scheme::dark ? kPrimaryDark : kPrimaryLight;
  switch (level) {
    case Ink::primary:
      return p;
    case Ink::secondary:
      return p.times(kSecondary);
    case Ink::tertiary:
      return p.times(kTertiary);
  }
  return p;
}

Rgba Tint::resolve(Scheme scheme) const {
  Rgba c = fixed_;
  if (kind_ == Kind::named) c = color(name_, scheme);
  if (kind_ == Kind::ink) c = ink(ink_, scheme);
  return c.times(factor_);
}

std::string cssColor(Rgba c) {
  return "rgba(" + channel(c.r) + "," + channel(c.g) + "," + channel(c.b) + "," + opacity(c.a) + ")";
}

std::string paletteCss(Scheme scheme) {
  std::string css;
  for (const auto& c : kNamed) css += define(c.cssName, scheme == Scheme::dark ? c.dark : c.light);
  css += define("tl_primary", ink(Ink::primary, scheme));
  css += define("tl_secondary", ink(Ink::secondary, scheme));
  css += define("tl_tertiary", ink(Ink::tertiary, scheme));
  css += define("tl_cta_ink", ctaInkColor);
  css += define("tl_hero_start", heroGradient[0].color);
  css += define("tl_hero_end", heroGradient[1].color);
  return css;
}

}  // namespace tv::TL
