// The shared palette of every view: the ten named colours in light and dark, the fixed ink and the
// gradient of the call-to-action capsules, the toolkit's foreground levels, and their CSS form.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tv::TL {

// sRGB components and opacity, each 0…1.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Rgba&) const = default;
  // The same colour with its own opacity multiplied by `factor`.
  constexpr Rgba times(double factor) const { return {r, g, b, a * factor}; }
};

enum class Scheme { light, dark };

// The named colours, in the order of the asset names below.
enum class Name { brand, accent, success, successBg, danger, warn, peach, card, window, panel };

struct NamedColor {
  Name name;
  const char* assetName;  // "TLBrand": the name views that read a colour by name use
  const char* cssName;    // "tl_brand": the CSS colour the stylesheet refers to as @tl_brand
  Rgba light;
  Rgba dark;
};

// All ten, in `Name` order.
std::span<const NamedColor> namedColors();

Rgba color(Name name, Scheme scheme);
// A colour read by its asset name ("TLPanel"); none for a name the palette lacks.
std::optional<Rgba> colorNamed(std::string_view assetName, Scheme scheme);

// The toolkit's label colour and its two dimmer levels, as the desktop style draws them.
enum class Ink { primary, secondary, tertiary };
Rgba ink(Ink level, Scheme scheme);

// A colour as a view asks for it: a named colour, a foreground level or a fixed colour. Resolving
// it for the current scheme is what lets a view repaint itself on a light/dark switch.
class Tint {
public:
  static constexpr Tint named(Name n) { return Tint(Kind::named, n, Ink::primary, {}); }
  static constexpr Tint level(Ink i) { return Tint(Kind::ink, Name::brand, i, {}); }
  static constexpr Tint fixed(Rgba c) { return Tint(Kind::fixed, Name::brand, Ink::primary, c); }

  Rgba resolve(Scheme scheme) const;
  // The same tint at `factor` times its own opacity.
  constexpr Tint times(double factor) const {
    Tint t = *this;
    t.factor_ *= factor;
    return t;
  }
  bool operator==(const Tint&) const = default;

private:
  enum class Kind { named, ink, fixed };
  constexpr Tint(Kind k, Name n, Ink i, Rgba c) : kind_(k), name_(n), ink_(i), fixed_(c) {}
  Kind kind_;
  Name name_;
  Ink ink_;
  Rgba fixed_;
  double factor_ = 1.0;
};

inline constexpr Tint brand = Tint::named(Name::brand);
inline constexpr Tint accent = Tint::named(Name::accent);
inline constexpr Tint success = Tint::named(Name::success);
inline constexpr Tint successBg = Tint::named(Name::successBg);
inline constexpr Tint danger = Tint::named(Name::danger);
inline constexpr Tint warn = Tint::named(Name::warn);
inline constexpr Tint peach = Tint::named(Name::peach);
inline constexpr Tint card = Tint::named(Name::card);
inline constexpr Tint window = Tint::named(Name::window);
inline constexpr Tint primary = Tint::level(Ink::primary);
inline constexpr Tint secondary = Tint::level(Ink::secondary);
inline constexpr Tint tertiary = Tint::level(Ink::tertiary);

// Text on the call-to-action capsules: the same in light and dark.
inline constexpr Rgba ctaInkColor{0.231, 0.192, 0.125, 1};
inline constexpr Tint ctaInk = Tint::fixed(ctaInkColor);

// The search button's fill: from the top-leading to the bottom-trailing corner of what it fills.
struct GradientStop {
  double at;
  Rgba color;
};
inline constexpr std::array<GradientStop, 2> heroGradient{{
    {0.0, {0.961, 0.784, 0.608, 1}},
    {1.0, {0.937, 0.725, 0.498, 1}},
}};

// "rgba(29,53,87,1)": a colour as CSS text, written without the locale.
std::string cssColor(Rgba c);

// The palette of one scheme as CSS colour definitions: every named colour (@tl_brand …), the
// foreground levels (@tl_primary, @tl_secondary, @tl_tertiary), @tl_cta_ink, @tl_hero_start and
// @tl_hero_end. The stylesheet refers to nothing else of ours.
std::string paletteCss(Scheme scheme);

}  // namespace tv::TL
