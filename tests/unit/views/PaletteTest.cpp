// The palette table, its CSS form, tints across the schemes, the badge's colour rule and the symbols.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "views/tl/model/BadgeLook.hpp"
#include "views/tl/model/Palette.hpp"
#include "views/tl/model/Symbols.hpp"

namespace TL = tv::TL;
using TL::Rgba;
using TL::Scheme;

TEST(Palette, EveryNamedColourHasBothSchemesAndIsReadByItsName) {
  // The list repeats the table's order. A new colour must go in at the same position here, in the
  // table and in the enum, or the index checks below fail.
  const char* names[] = {"TLBrand", "TLAccent", "TLSuccess", "TLSuccessBg", "TLDanger",
                         "TLWarn",  "TLPeach",  "TLCard",    "TLWindow",    "TLPanel"};
  // The loop indexes the table by this list's length, so a shorter table has to end the test
  // before it is read past its end.
  ASSERT_EQ(TL::namedColors().size(), std::size(names));
  std::set<std::string> css;
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const auto& c = TL::namedColors()[i];
    EXPECT_STREQ(c.assetName, names[i]);
    EXPECT_EQ(static_cast<std::size_t>(c.name), i) << "table order is the enum order";
    EXPECT_NE(c.light, c.dark) << names[i] << " has a dark variant of its own";
    EXPECT_EQ(TL::colorNamed(names[i], Scheme::light), c.light);
    EXPECT_EQ(TL::colorNamed(names[i], Scheme::dark), c.dark);
    EXPECT_EQ(TL::color(c.name, Scheme::dark), c.dark);
    // A set drops duplicates, so two colours sharing a CSS name would leave it smaller than the
    // list.
    css.insert(c.cssName);
  }
  EXPECT_EQ(css.size(), std::size(names)) << "CSS names are unique";
  // An unknown name gives a result that tests false, not a fallback colour, and a difference in
  // case is enough to make a name unknown.
  EXPECT_FALSE(TL::colorNamed("TLMissing", Scheme::light));
  EXPECT_FALSE(TL::colorNamed("tlpanel", Scheme::light)) << "names are exact";
}

TEST(Palette, FixedInkAndGradientAreTheSameInBothSchemes) {
  EXPECT_EQ(TL::ctaInk.resolve(Scheme::light), (Rgba{0.231, 0.192, 0.125, 1}));
  // Comparing the schemes with each other shows that the ink ignores the scheme, which the named
  // colours do not.
  EXPECT_EQ(TL::ctaInk.resolve(Scheme::dark), TL::ctaInk.resolve(Scheme::light));
  EXPECT_EQ(TL::heroGradient[0].color, (Rgba{0.961, 0.784, 0.608, 1}));
  EXPECT_EQ(TL::heroGradient[1].color, (Rgba{0.937, 0.725, 0.498, 1}));
  EXPECT_EQ(TL::heroGradient[0].at, 0.0);
  EXPECT_EQ(TL::heroGradient[1].at, 1.0);
}

TEST(Palette, TintsResolvePerScheme) {
  EXPECT_EQ(TL::success.resolve(Scheme::light), TL::color(TL::Name::success, Scheme::light));
  EXPECT_EQ(TL::success.resolve(Scheme::dark), TL::color(TL::Name::success, Scheme::dark));
  // The secondary tint scales the opacity of the primary one by 0.55, so a change to the primary
  // opacity carries over to it.
  EXPECT_EQ(TL::secondary.resolve(Scheme::light).a, TL::primary.resolve(Scheme::light).a * 0.55);
  EXPECT_LT(TL::tertiary.resolve(Scheme::dark).a, TL::secondary.resolve(Scheme::dark).a);
  EXPECT_EQ(TL::primary.resolve(Scheme::dark), (Rgba{1, 1, 1, 1}));
  EXPECT_DOUBLE_EQ(TL::accent.times(0.4).resolve(Scheme::light).a, 0.4);
  // times() multiplies the opacity already there instead of replacing it: 0.5 times 0.5 gives
  // 0.25.
  EXPECT_DOUBLE_EQ(TL::Tint::fixed({1, 0, 0, 0.5}).times(0.5).resolve(Scheme::dark).a, 0.25);
}

TEST(Palette, CssDefinesEveryColourWithoutTheLocale) {
  std::string light = TL::paletteCss(Scheme::light);
  std::string dark = TL::paletteCss(Scheme::dark);
  for (const auto& c : TL::namedColors()) {
    // Both sheets use the same CSS name with their own scheme's value, so a style rule can name a
    // colour without knowing the scheme. The closing semicolon makes the search match the whole
    // value.
    EXPECT_NE(light.find("@define-color " + std::string(c.cssName) + " " + TL::cssColor(c.light) + ";"),
              std::string::npos)
        << c.cssName;
    EXPECT_NE(dark.find("@define-color " + std::string(c.cssName) + " " + TL::cssColor(c.dark) + ";"),
              std::string::npos)
        << c.cssName;
  }
  // These names are not in the table, so the loop above misses them. The blank after the name
  // keeps a longer name with the same start from matching.
  for (const char* extra : {"tl_primary", "tl_secondary", "tl_tertiary", "tl_cta_ink", "tl_hero_start", "tl_hero_end"})
    EXPECT_NE(light.find(std::string("@define-color ") + extra + " "), std::string::npos) << extra;
  struct Row {
    Rgba c;
    const char* css;
  };
  // Channels are scaled to 255 and rounded: 0.231 gives 58.9 and so 59, and 0.5 gives 127.5 and so
  // 128. Opacity is rounded to three decimals without trailing zeros, so 0.0616 becomes 0.062.
  // Values out of range are clamped: 2 becomes 255, -1 becomes 0 and an opacity of 7 becomes 1.
  const Row rows[] = {{{0.231, 0.192, 0.125, 1}, "rgba(59,49,32,1)"},
                      {{0, 0, 0, 0.8}, "rgba(0,0,0,0.8)"},
                      {{1, 1, 1, 0.0616}, "rgba(255,255,255,0.062)"},
                      {{2, -1, 0.5, 7}, "rgba(255,0,128,1)"}};
  for (const auto& r : rows) EXPECT_EQ(TL::cssColor(r.c), r.css);
}

TEST(BadgeLook, FilledAndLightStyles) {
  // The card colour is an argument, so badgeLook() needs no scheme and the test can choose a plain
  // white.
  const Rgba card{1, 1, 1, 1};
  struct Row {
    Rgba color;
    bool filled;
    Rgba fill;
    Rgba text;
  };
  // The half-transparent rows show that opacity is scaled, not set: 0.5 times 0.14 gives a light
  // fill of 0.07, while a filled badge keeps its 0.5.
  const Row rows[] = {
      // Filled: the colour itself, card-coloured text whatever the colour.
      {{0.8, 0.2, 0.2, 1}, true, {0.8, 0.2, 0.2, 1}, card},
      {{0, 0, 0, 0.5}, true, {0, 0, 0, 0.5}, card},
      // Light: 0.14 of the colour's own opacity; the text keeps the colour unchanged.
      {{0.8, 0.2, 0.2, 1}, false, {0.8, 0.2, 0.2, 0.14}, {0.8, 0.2, 0.2, 1}},
      {{0, 0, 0, 0.5}, false, {0, 0, 0, 0.5 * 0.14}, {0, 0, 0, 0.5}},
  };
  for (const auto& r : rows) {
    auto look = TL::badgeLook(r.color, r.filled, card);
    EXPECT_EQ(look.fill, r.fill);
    EXPECT_EQ(look.text, r.text);
  }
}

TEST(Symbols, EverySymbolTheViewsShowHasOneIcon) {
  const char* shown[] = {"calendar", "chevron.down", "chevron.right", "arrow.right", "arrow.left.arrow.right",
                         "checkmark", "sparkles", "scope", "gauge.with.needle", "gearshape", "airplane",
                         "ellipsis", "pencil", "trash", "pause", "play", "play.fill", "slider.horizontal.3",
                         "clock.arrow.circlepath", "person.fill", "person.crop.circle.badge.exclamationmark",
                         "exclamationmark.triangle.fill"};
  // iconFor() answers an unknown symbol with an empty name, so a symbol missing from the table
  // shows up here.
  for (const char* s : shown) EXPECT_FALSE(TL::iconFor(s).empty()) << s;
  std::set<std::string> icons;
  for (const auto& s : TL::symbols()) {
    std::string name = s.iconName;
    // GTK recolours icons whose names end in -symbolic to match the text around them, so the
    // ending matters as much as the prefix.
    EXPECT_TRUE(name.starts_with("tl-") && name.ends_with("-symbolic")) << name;
    icons.insert(name);
  }
  EXPECT_EQ(icons.size(), TL::symbols().size()) << "one drawing per symbol";
  EXPECT_TRUE(TL::iconFor("bell").empty());
}
