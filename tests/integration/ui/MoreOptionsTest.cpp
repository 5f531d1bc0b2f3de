// The more-options button and its popover, driven by clicks and keys: the name typed, the steppers
// stopping at their bounds, the partner switch, every edit reported at once and none echoed back.
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <vector>

#include "ui/Harness.hpp"
#include "views/search/MoreOptionsButton.hpp"

namespace ui = tv::test::ui;
using tv::ui::MoreOptions;
using namespace std::chrono_literals;

namespace {

struct Options {
  Gtk::Box page{Gtk::Orientation::VERTICAL, 0};
  Gtk::Label filler{"Utenfor"};
  tv::ui::MoreOptionsButton button;
  std::vector<MoreOptions> edits;

  Options() {
    page.set_margin(24);
    page.append(button);
    filler.set_vexpand(true);
    filler.set_valign(Gtk::Align::END);
    page.append(filler);
    button.setOptions({"", 1, 2, true});
    button.signalChanged().connect([this](const MoreOptions& o) { edits.push_back(o); });
  }
};

void clickTimes(Gtk::Widget& w, int n) {
  for (int i = 0; i < n; ++i) ui::click(w);
}

}  // namespace

class MoreOptionsScene : public ui::SceneTest {};

TEST_F(MoreOptionsScene, EditingEveryOption) {
  ui::Scene scene("more-options", 420, 400);
  Options o;
  scene.setContent(o.page);
  scene.show();
  EXPECT_FALSE(o.button.open());
  scene.shoot("closed");

  ui::click(o.button);
  ASSERT_TRUE(ui::waitFor([&] { return o.button.open() && o.button.popover().get_mapped(); }));
  ui::settle(o.button.popover(), 3);
  EXPECT_EQ(o.button.nameEntry().get_placeholder_text(), "F.eks. USA i business");
  EXPECT_EQ(o.button.seats().label().get_text(), "Min. seter: 1");
  EXPECT_EQ(o.button.stops().label().get_text(), "Maks stopp: 2");
  EXPECT_FALSE(o.button.seats().minus().get_sensitive()) << "seats start at their lower bound";
  scene.shootScreen("open");

  ui::click(o.button.nameEntry());
  ui::type("Høstferie i Asia");
  ASSERT_FALSE(o.edits.empty());
  EXPECT_EQ(o.edits.back().name, "Høstferie i Asia") << "each keystroke reaches the caller";

  // Seats: up to 9 and no further; the plus button is disabled there.
  clickTimes(o.button.seats().plus(), 8);
  EXPECT_EQ(o.button.seats().value(), 9);
  EXPECT_FALSE(o.button.seats().plus().get_sensitive());
  std::size_t n = o.edits.size();
  ui::click(o.button.seats().plus());
  EXPECT_EQ(o.button.seats().value(), 9);
  EXPECT_EQ(o.edits.size(), n) << "a press at the bound changes nothing";
  EXPECT_EQ(o.button.seats().label().get_text(), "Min. seter: 9");

  // Stops: down to 0 and up to 3.
  clickTimes(o.button.stops().minus(), 3);
  EXPECT_EQ(o.button.stops().value(), 0);
  EXPECT_FALSE(o.button.stops().minus().get_sensitive());
  clickTimes(o.button.stops().plus(), 4);
  EXPECT_EQ(o.button.stops().value(), 3);
  EXPECT_EQ(o.button.stops().label().get_text(), "Maks stopp: 3");

  ui::click(o.button.partners());
  EXPECT_FALSE(o.button.partners().get_active());
  EXPECT_EQ(o.edits.back(), (MoreOptions{"Høstferie i Asia", 9, 3, false}));
  EXPECT_TRUE(o.button.open()) << "edits keep the popover open";
  // Nothing is cut: the note wraps inside its 220 points.
  EXPECT_EQ(ui::screenBounds(o.button.note()).width, 220);
  EXPECT_GT(ui::screenBounds(o.button.note()).height, 30);
  // The popover holds the whole note, its 16 points of space below it.
  ui::Rect note = ui::screenBounds(o.button.note());
  ui::Rect content = ui::screenBounds(*o.button.popover().get_child());
  EXPECT_EQ(note.y + note.height, content.y + content.height);
  scene.shootScreen("edited");

  ui::click(o.filler);
  EXPECT_TRUE(ui::waitFor([&] { return !o.button.open(); })) << "a click outside closes it";
}

TEST_F(MoreOptionsScene, TheStateSetsTheOptionsWithoutEcho) {
  ui::Scene scene("more-options", 420, 400);
  Options o;
  scene.setContent(o.page);
  scene.show();
  ui::click(o.button);
  ASSERT_TRUE(ui::waitFor([&] { return o.button.open(); }));
  ui::click(o.button.nameEntry());
  ui::type("USA");
  std::size_t n = o.edits.size();
  // A sync with what the user typed: the typing, the caret and the popover stay; nothing echoes.
  o.button.setOptions({"USA", 1, 2, true});
  EXPECT_EQ(o.edits.size(), n);
  EXPECT_EQ(o.button.nameEntry().get_position(), 3);
  EXPECT_TRUE(o.button.open());
  // Values from elsewhere land within the bounds.
  o.button.setOptions({"USA", 40, -2, false});
  EXPECT_EQ(o.button.seats().value(), 9);
  EXPECT_EQ(o.button.stops().value(), 0);
  EXPECT_EQ(o.edits.size(), n);
  ui::useDark(true);
  scene.shootScreen("dark");
}
