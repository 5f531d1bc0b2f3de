// The search button under a real pointer: its glow and growth follow the hover through a spring,
// a disabled button is dim, has no glow and ignores clicks, and reduce motion keeps its size.
#include <gtkmm/box.h>

#include "platform/ui/ReduceMotion.hpp"
#include "ui/Harness.hpp"
#include "views/search/SearchButton.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;

namespace {

// Moves and clicks a pointer over the button, then compares the values it reports with the pixels
// it draws. Stage puts a 40 pixel strip above the button, which gives the hover tests a place to
// rest the pointer and measure the untouched look before they enter. The click handler captures
// the Stage, so it has to stay where it was built. Tests create the Scene first, so the Stage's
// widgets are destroyed before the window that shows them.
struct Stage {
  Gtk::Box page{Gtk::Orientation::VERTICAL, 0};
  Gtk::Box away{Gtk::Orientation::VERTICAL, 0};
  tv::ui::SearchButton button;
  int presses = 0;

  Stage() {
    page.set_margin(0);
    away.set_size_request(-1, 40);
    page.append(away);
    button.set_halign(Gtk::Align::CENTER);
    button.set_valign(Gtk::Align::CENTER);
    button.set_vexpand(true);
    page.append(button);
    button.signal_clicked().connect([this] { ++presses; });
  }
};

// The width of the capsule as drawn: the gradient's warm pixels in the window.
int capsuleWidth(ui::Scene& scene) {
  ui::Image img = ui::render(scene.window());
  // A pixel counts when it is opaque with red above 225, green from 161 to 214 and blue below 175.
  // The page and the glow must stay outside these bounds, or the measured width would exceed the
  // capsule.
  ui::Rect r = img.extent([](ui::Pixel p) { return p.a == 255 && p.r > 225 && p.g > 160 && p.g < 215 && p.b < 175; });
  return r.width;
}

}  // namespace

class SearchButtonScene : public ui::SceneTest {};

TEST_F(SearchButtonScene, HoverGlowsAndGrowsThroughASpring) {
  ui::Scene scene("search-button", 320, 160);
  Stage s;
  scene.setContent(s.page);
  scene.show();
  ui::moveTo(s.away);
  EXPECT_FALSE(s.button.hovering());
  EXPECT_DOUBLE_EQ(s.button.scale(), 1.0);
  EXPECT_DOUBLE_EQ(s.button.glowOpacity(), 0.4);
  EXPECT_DOUBLE_EQ(s.button.glowBlur(), 11.0);
  int rest = capsuleWidth(scene);
  EXPECT_EQ(rest, ui::screenBounds(s.button).width) << "the capsule fills the button";
  scene.shoot("rest");

  ui::moveTo(s.button);
  ASSERT_TRUE(ui::waitFor([&] { return s.button.hovering(); }));
  bool between = false;
  ASSERT_TRUE(ui::waitFor([&] {
    double p = s.button.hoverProgress();
    // The flag latches any value strictly between 0 and 1 seen while polling; a jump straight from
    // 0 to 1 would leave it false. The wait ends only at exactly 1.0, so the spring has to land on
    // its target.
    between = between || (p > 0 && p < 1);
    return p == 1.0;
  }, 3s));
  EXPECT_TRUE(between) << "the change is animated";
  EXPECT_DOUBLE_EQ(s.button.scale(), 1.02);
  EXPECT_DOUBLE_EQ(s.button.glowOpacity(), 0.55);
  EXPECT_DOUBLE_EQ(s.button.glowBlur(), 13.0);
  ui::settle(s.button);
  int grown = capsuleWidth(scene);
  // At a rest width of 200, for example, 204 is expected and 202.5 to 205.5 passes, which leaves
  // room for rounding at the edges.
  EXPECT_NEAR(grown, rest * 1.02, 1.5) << "rest " << rest;
  scene.shoot("hover");

  ui::click(s.button);
  EXPECT_EQ(s.presses, 1);

  ui::moveTo(s.away);
  EXPECT_TRUE(ui::waitFor([&] { return !s.button.hovering() && s.button.hoverProgress() == 0.0; }, 3s));
}

TEST_F(SearchButtonScene, ADisabledButtonIsDimHasNoGlowAndIgnoresClicks) {
  ui::Scene scene("search-button", 320, 160);
  Stage s;
  scene.setContent(s.page);
  scene.show();
  ui::Rect b = ui::screenBounds(s.button), w = ui::screenBounds(scene.window());
  // Bounds are in screen coordinates and the image starts at the window's corner, so the window's
  // origin is subtracted. The same spot is read again once the button is disabled, which keeps the
  // gradient's own colour change out of the comparison.
  ui::Pixel enabled = ui::render(scene.window()).at(b.x - w.x + 12, b.y - w.y + b.height / 2);

  s.button.setDisabled(true);
  ui::settle(s.button);
  EXPECT_TRUE(s.button.disabled());
  EXPECT_DOUBLE_EQ(s.button.glowOpacity(), 0.0);
  ui::click(s.button);
  ui::click(s.button);
  EXPECT_EQ(s.presses, 0);
  ui::Image img = ui::render(scene.window());
  ui::Pixel dim = img.at(b.x - w.x + 12, b.y - w.y + b.height / 2);
  // This point lies in the empty strip at the top, so it gives the plain page colour.
  ui::Pixel page = img.at(4, 4);
  // Half the gradient over the page: halfway between the two.
  EXPECT_NEAR(dim.b, (enabled.b + page.b) / 2, 6);
  // No glow below the capsule: the page colour right under it.
  ui::Pixel below = img.at(b.x - w.x + b.width / 2, b.y - w.y + b.height + 6);
  EXPECT_NEAR(below.r, page.r, 2);
  EXPECT_NEAR(below.b, page.b, 2);
  scene.shoot("disabled");

  s.button.setDisabled(false);
  ui::click(s.button);
  // One press, not three: the two clicks made while disabled were dropped, not kept for later.
  EXPECT_EQ(s.presses, 1);
  ui::useDark(true);
  scene.shoot("dark");
}

TEST_F(SearchButtonScene, ReduceMotionNeverGrowsAndChangesTheGlowAtOnce) {
  ui::Scene scene("search-button", 320, 160);
  Stage s;
  scene.setContent(s.page);
  scene.show();
  ui::moveTo(s.away);
  int rest = capsuleWidth(scene);
  ui::useReduceMotion(true);
  EXPECT_TRUE(tv::ui::ReduceMotion::onFor(s.button));

  ui::moveTo(s.button);
  ASSERT_TRUE(ui::waitFor([&] { return s.button.hovering(); }));
  // Read as soon as hovering turns true, with no settling, so an animation that had only begun
  // would show less than 1.
  EXPECT_DOUBLE_EQ(s.button.hoverProgress(), 1.0) << "no animation: the hover look is there at once";
  EXPECT_DOUBLE_EQ(s.button.glowOpacity(), 0.55);
  EXPECT_DOUBLE_EQ(s.button.scale(), 1.0);
  ui::settle(s.button);
  // Compared exactly, without the tolerance of the spring test, because a scale of 1.0 must leave
  // the drawn width as it was.
  EXPECT_EQ(capsuleWidth(scene), rest) << "the button never grows";
  scene.shoot("reduce-motion-hover");
  ui::moveTo(s.away);
  ASSERT_TRUE(ui::waitFor([&] { return !s.button.hovering(); }));
  EXPECT_DOUBLE_EQ(s.button.hoverProgress(), 0.0);
}
