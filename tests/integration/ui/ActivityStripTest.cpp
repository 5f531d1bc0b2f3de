// The activity strip over a real pass on a scripted engine: the worker's status line, the lookup
// count with the rotation, the bar, the pulsing dot (and its steady look under reduce motion), light
// and dark.
#include <gtkmm/box.h>

#include <set>

#include "WatchersStore.hpp"
#include "ui/Harness.hpp"
#include "views/activity/ActivityStripView.hpp"
#include "views/actions/RunPollNow.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;
using tv::test::WatchersStore;

namespace {

// A watcher of 100 days: more legs than one pass looks up, so they rotate; each day is slow.
struct RotatingPass : WatchersStore {
  std::int64_t id = 0;
  RotatingPass() {
    id = add(watcher("Langtur", "OSL", "BKK", 1, 100));
    state().reload();
    engine.captureDelay = 1500ms;
  }
};

struct StripScene {
  ui::Scene scene;
  Gtk::Box page{Gtk::Orientation::VERTICAL, 0};
  tv::ui::ActivityStripView strip;
  explicit StripScene(tv::Worker& worker) : scene("activity-strip", 640, 110), strip(worker) {
    page.set_margin(22);
    page.add_css_class("tl-window-bg");
    page.append(strip);
    scene.setContent(page);
    scene.show();
  }
};

// The dot's middle pixel as drawn now.
int dotAlpha(Gtk::Widget& dot) {
  ui::Image img = ui::render(dot);
  if (img.width == 0) return -1;
  return img.at(img.width / 2, img.height / 2).a;
}

}  // namespace

class ActivityStripScene : public ui::SceneTest {};

TEST_F(ActivityStripScene, ARunningPassAndItsRotation) {
  RotatingPass store;
  StripScene s(store.worker);
  // Before any lookup is planned: "Sjekker…", no count, an empty bar.
  EXPECT_EQ(s.strip.statusLabel().get_text(), "Sjekker…");
  EXPECT_FALSE(s.strip.countLabel().get_visible());
  EXPECT_DOUBLE_EQ(s.strip.bar().get_fraction(), 0.0);

  tv::runPollNow(store.worker);
  ASSERT_TRUE(ui::waitFor([&] { return store.worker.lookupDone() == 1; }));
  ui::spin(30ms);
  EXPECT_EQ(s.strip.statusLabel().get_text(), "Sjekker Langtur — CPH→BKK") << "without partners, BKK is looked up from CPH";
  EXPECT_TRUE(s.strip.countLabel().get_visible());
  EXPECT_EQ(s.strip.countLabel().get_text(), "1 av 60 oppslag · roterer over 100");
  EXPECT_DOUBLE_EQ(s.strip.bar().get_fraction(), 1.0 / 60);
  // Layout: 16 points left and right, 12 above and below, 9 between the rows.
  ui::Rect st = ui::screenBounds(s.strip), dot = ui::screenBounds(s.strip.dot()), bar = ui::screenBounds(s.strip.bar());
  EXPECT_EQ(dot.x - st.x, 16);
  EXPECT_EQ(dot.width, 8);
  EXPECT_EQ(dot.height, 8);
  EXPECT_EQ(bar.x - st.x, 16);
  EXPECT_EQ(st.x + st.width - (bar.x + bar.width), 16);
  EXPECT_EQ(st.y + st.height - (bar.y + bar.height), 12);

  // The dot pulses between full strength and the low end, on the toolkit's own clock.
  std::set<int> seen;
  for (int i = 0; i < 12; ++i) {
    ui::settle(s.strip, 1);
    seen.insert(dotAlpha(s.strip.dot()));
    ui::spin(60ms);
  }
  ASSERT_GE(seen.size(), 3u) << "the dot's opacity changes over time";
  EXPECT_GT(*seen.rbegin(), 200);
  EXPECT_LT(*seen.begin(), 170);
  s.scene.shoot("running");
  ui::useDark(true);
  s.scene.shoot("running-dark");
}

TEST_F(ActivityStripScene, ReduceMotionHoldsTheDotSteady) {
  ui::useReduceMotion(true);
  RotatingPass store;
  StripScene s(store.worker);
  tv::runPollNow(store.worker);
  ASSERT_TRUE(ui::waitFor([&] { return store.worker.lookupDone() == 1; }));
  std::set<int> seen;
  for (int i = 0; i < 8; ++i) {
    ui::settle(s.strip, 1);
    seen.insert(dotAlpha(s.strip.dot()));
    ui::spin(60ms);
  }
  ASSERT_EQ(seen.size(), 1u) << "no pulse under reduce motion";
  EXPECT_NEAR(*seen.begin(), 0.35 * 255, 3);
  s.scene.shoot("reduce-motion");
}
