// The last-check strip of a stored summary: the time in the user's locale, the three counts, the
// new and sold-out findings, the error lines, hidden while a new pass runs; light and dark.
#include <gtkmm/box.h>

#include "ScopedLocale.hpp"
#include "WatchersStore.hpp"
#include "models/TimeFmt.hpp"
#include "ui/Harness.hpp"
#include "views/activity/LastCheckStripView.hpp"
#include "views/actions/RunPollNow.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;
using tv::test::WatchersStore;

namespace {

// Every figure is nonzero, so each part of the strip has something to show, and 1234 is long
// enough for a thousands separator to be noticed.
tv::PollSummary withErrors() {
  tv::PollSummary p;
  p.at = tv::dateNow() - 600;
  p.searches = 3;
  p.fetched = 1234;
  p.matches = 7;
  p.newAlerts = 3;
  p.soldOut = 1;
  p.errors = {"søk 4: ingen data fra SAS", "søk 9: mangler utreisedato"};
  return p;
}

// Members are destroyed in reverse order, the strip first and the window last. The strip follows
// the worker's running state, so the store that holds the worker must be declared before this
// struct.
struct StripScene {
  ui::Scene scene;
  Gtk::Box page{Gtk::Orientation::VERTICAL, 0};
  tv::ui::LastCheckStripView strip;
  StripScene(tv::Worker& worker, const tv::PollSummary& p) : scene("last-check-strip", 760, 130), strip(worker, p) {
    page.set_margin(22);
    page.add_css_class("tl-window-bg");
    page.append(strip);
    scene.setContent(page);
    scene.show();
  }
};

}  // namespace

class LastCheckStripScene : public ui::SceneTest {};

TEST_F(LastCheckStripScene, ASummaryWithFindingsAndErrors) {
  tv::test::ScopedLocale nb("nb_NO.UTF-8");
  WatchersStore store;
  // Kept in a variable because the heading is compared with this exact time; a second withErrors()
  // would read the clock again.
  const tv::PollSummary p = withErrors();
  StripScene s(store.worker, p);
  EXPECT_EQ(s.strip.heading().get_text().raw(), "SISTE SJEKK · " + tv::TimeFmt::shortTime(p.at));
  const char* values[] = {"3", "1234", "7"};
  const char* labels[] = {"overvåkere", "reiser gjennomgått", "traff filtrene"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.strip.statValue(i).get_text(), values[i]) << "plain digits, no grouping";
    EXPECT_EQ(s.strip.statLabel(i).get_text(), labels[i]);
  }
  EXPECT_TRUE(s.strip.newAlertsLabel().get_visible());
  EXPECT_EQ(s.strip.newAlertsLabel().get_text(), "3 nye varsler");
  EXPECT_EQ(s.strip.soldOutLabel().get_text(), "1 utsolgt");
  EXPECT_TRUE(s.strip.errorBox().get_visible());
  // The strip puts the warning sign in front of the summary's own text, and errorLine() looks up
  // the complete line.
  auto* first = s.strip.errorLine("⚠ søk 4: ingen data fra SAS");
  auto* second = s.strip.errorLine("⚠ søk 9: mangler utreisedato");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->get_next_sibling(), second) << "in the summary's order";
  // Padding 16 left, 10 above and below; rows 8 apart.
  ui::Rect st = ui::screenBounds(s.strip), head = ui::screenBounds(s.strip.heading());
  ui::Rect e1 = ui::screenBounds(*first), e2 = ui::screenBounds(*second);
  EXPECT_EQ(head.x - st.x, 16);
  EXPECT_EQ(e2.y - (e1.y + e1.height), 8);
  // The second error is the lowest row, so the distance from its bottom edge to the strip's is the
  // bottom padding.
  EXPECT_EQ(st.y + st.height - (e2.y + e2.height), 10);
  s.scene.shoot("errors");
  ui::useDark(true);
  s.scene.shoot("errors-dark");
}

TEST_F(LastCheckStripScene, ErrorsHideWhileAPassRunsAndTheNewSummaryReplacesThem) {
  WatchersStore store;
  store.add(store.watcher("Bangkok", "OSL", "BKK", 5, 6));
  store.state().reload();
  // Holds the pass open long enough for the strip to be examined while it runs; the 30 ms spin
  // below falls well inside it.
  store.engine.captureDelay = 300ms;
  tv::PollSummary quiet;
  quiet.at = tv::dateNow() - 60;
  quiet.searches = 1;
  // Built before the pass starts, so the strip has to react to the change rather than read the
  // state once.
  StripScene s(store.worker, withErrors());

  tv::runPollNow(store.worker);
  ASSERT_TRUE(ui::waitFor([&] { return store.worker.isRunning(); }));
  // Gives the main loop time to deliver the worker's change to the strip.
  ui::spin(30ms);
  EXPECT_FALSE(s.strip.errorBox().get_visible()) << "the old errors would read as the running pass's";
  EXPECT_EQ(s.strip.errorLine("⚠ søk 4: ingen data fra SAS"), nullptr);
  EXPECT_TRUE(s.strip.newAlertsLabel().get_visible()) << "the rest of the old summary stays";
  ASSERT_TRUE(ui::waitFor([&] { return !store.worker.isRunning(); }, 10s));
  ui::spin(30ms);
  // The end of the pass only brings back the errors of the summary the strip already holds; new
  // figures arrive through setPoll().
  EXPECT_TRUE(s.strip.errorBox().get_visible()) << "shown again once the pass has ended";

  // The caller hands in the new summary: its figures replace the old, without findings or errors.
  s.strip.setPoll(quiet);
  EXPECT_EQ(s.strip.statValue(0).get_text(), "1");
  // `quiet` sets only its time and one search, so the other counts are the defaults of 0, and a
  // finding with a count of 0 hides its label.
  EXPECT_EQ(s.strip.statValue(1).get_text(), "0");
  EXPECT_FALSE(s.strip.newAlertsLabel().get_visible());
  EXPECT_FALSE(s.strip.soldOutLabel().get_visible());
  EXPECT_FALSE(s.strip.errorBox().get_visible());
  ui::settle(s.scene.window());
  s.scene.shoot("quiet");
}
