// The date window field and its compact date entries, typed into and stepped through real keys:
// the window text, Up/Down on the part under the caret, a bad text going back, the bound that only
// the user's own edits meet, and the popover opening and closing.
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <vector>

#include "LocalTime.hpp"
#include "ui/Harness.hpp"
#include "views/search/DateWindowField.hpp"
#include "views/search/model/DateEntryRules.hpp"

namespace ui = tv::test::ui;
namespace R = tv::DateEntryRules;
using tv::CivilDay;
using namespace std::chrono_literals;
using tv::test::localTime;

namespace {

struct Field {
  Gtk::Box page{Gtk::Orientation::VERTICAL, 0};
  Gtk::Label filler{"Klikk her for å lukke"};
  tv::ui::DateWindowField field{"UTREISE"};
  std::vector<tv::Date> fromEdits, toEdits;

  Field() {
    page.set_margin(24);
    page.append(field);
    filler.set_vexpand(true);
    filler.set_valign(Gtk::Align::END);
    page.append(filler);
    field.setWindow(localTime(2026, 3, 11, 14), localTime(2026, 3, 25, 14));
    field.signalFromChanged().connect([this](tv::Date d) { fromEdits.push_back(d); });
    field.signalToChanged().connect([this](tv::Date d) { toEdits.push_back(d); });
  }
};

void openPopover(tv::ui::DateWindowField& f) {
  ui::click(f.button());
  ASSERT_TRUE(ui::waitFor([&] { return f.open() && f.popover().get_mapped(); })) << "the popover did not open";
  ui::settle(f.popover(), 3);
}

// A click into an entry, the caret at its start, then `rights` characters on.
void caretAt(tv::ui::DateEntry& e, int rights) {
  ui::click(e);
  ui::press("Home");
  for (int i = 0; i < rights; ++i) ui::press("Right");
}

}  // namespace

class DateWindowFieldScene : public ui::SceneTest {};

TEST_F(DateWindowFieldScene, TypingAndSteppingTheWindow) {
  ui::Scene scene("date-window", 420, 330);
  Field f;
  scene.setContent(f.page);
  scene.show();
  EXPECT_EQ(f.field.windowLabel().get_text(), "11. mar. – 25. mar. 2026");
  EXPECT_FALSE(f.field.open());
  scene.shoot("closed");

  openPopover(f.field);
  EXPECT_EQ(f.field.fromEntry().get_text(), "11.03.2026");
  EXPECT_EQ(f.field.toEntry().get_text(), "25.03.2026");
  scene.shootScreen("open");

  // "Fra" typed past "Til": the text shows the inverted window, "Til" keeps its date.
  ui::click(f.field.fromEntry());
  ui::press("ctrl+a");
  ui::type("15.04.2026");
  ui::press("Return");
  EXPECT_EQ(R::localDay(f.field.from()), (CivilDay{2026, 4, 15}));
  ASSERT_EQ(f.fromEdits.size(), 1u);
  EXPECT_EQ(R::localDay(f.fromEdits[0]), (CivilDay{2026, 4, 15}));
  EXPECT_EQ(f.field.windowLabel().get_text(), "15. apr. – 25. mar. 2026");
  EXPECT_EQ(R::localDay(f.field.to()), (CivilDay{2026, 3, 25}));
  EXPECT_TRUE(f.toEdits.empty());
  // The time of day stays: only the day is the user's.
  GDateTime* t = g_date_time_new_from_unix_local(static_cast<gint64>(f.field.from()));
  EXPECT_EQ(g_date_time_get_hour(t), 14);
  g_date_time_unref(t);

  // The user's first edit of "Til" meets the new bound: one day up from 25 March lands on 15 April.
  caretAt(f.field.toEntry(), 0);
  ui::press("Up");
  EXPECT_EQ(R::localDay(f.field.to()), (CivilDay{2026, 4, 15}));
  ASSERT_EQ(f.toEdits.size(), 1u);
  EXPECT_EQ(f.field.windowLabel().get_text(), "15. apr. – 15. apr. 2026");
  ui::press("Down");
  EXPECT_EQ(R::localDay(f.field.to()), (CivilDay{2026, 4, 15})) << "Down below the bound stays on it";
  EXPECT_EQ(f.toEdits.size(), 1u) << "no change, no signal";

  // Up and Down step the part under the caret; the part stepped is selected.
  caretAt(f.field.fromEntry(), 4);  // in the month
  ui::press("Up");
  EXPECT_EQ(f.field.fromEntry().get_text(), "15.05.2026");
  int a = 0, b = 0;
  ASSERT_TRUE(f.field.fromEntry().get_selection_bounds(a, b));
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  ui::press("Down");
  ui::press("Down");
  EXPECT_EQ(f.field.fromEntry().get_text(), "15.03.2026");
  caretAt(f.field.fromEntry(), 8);  // in the year
  ui::press("Up");
  EXPECT_EQ(f.field.fromEntry().get_text(), "15.03.2027");
  caretAt(f.field.fromEntry(), 1);  // in the day, across the month's end
  for (int i = 0; i < 17; ++i) ui::press("Up");
  EXPECT_EQ(f.field.fromEntry().get_text(), "01.04.2027");
  EXPECT_EQ(f.field.windowLabel().get_text(), "1. apr. – 15. apr. 2026");
  scene.shootScreen("stepped");

  // A text that is no date goes back to the last good date, and reports nothing.
  std::size_t edits = f.fromEdits.size();
  ui::click(f.field.fromEntry());
  ui::press("ctrl+a");
  ui::type("31.02.2026");
  ui::press("Return");
  EXPECT_EQ(f.field.fromEntry().get_text(), "01.04.2027");
  EXPECT_EQ(f.fromEdits.size(), edits);

  // Typed but not confirmed: leaving the popover takes it. A click outside closes it.
  ui::click(f.field.toEntry());
  ui::press("ctrl+a");
  ui::type("01.06.2027");
  ui::click(f.filler);
  EXPECT_TRUE(ui::waitFor([&] { return !f.field.open(); })) << "a click outside closes the popover";
  EXPECT_EQ(R::localDay(f.field.to()), (CivilDay{2027, 6, 1}));
  EXPECT_EQ(f.field.windowLabel().get_text(), "1. apr. – 1. jun. 2027");
  scene.shoot("after");
}

TEST_F(DateWindowFieldScene, TheStateSetsTheWindowWithoutEchoAndKeepsAnOpenPopover) {
  ui::Scene scene("date-window", 420, 330);
  Field f;
  scene.setContent(f.page);
  scene.show();
  openPopover(f.field);
  ui::click(f.field.toEntry());
  ui::press("ctrl+a");
  ui::type("3");  // the user is typing

  // A sync from the state with the same window: the open popover and the typing stay.
  f.field.setWindow(localTime(2026, 3, 11, 14), localTime(2026, 3, 25, 14));
  ui::settle(scene.window());
  EXPECT_TRUE(f.field.open());
  EXPECT_EQ(f.field.toEntry().get_text(), "3");
  // The state moves the start past the end: shown as it is, nothing reported back.
  f.field.setWindow(localTime(2026, 4, 2, 14), localTime(2026, 3, 25, 14));
  EXPECT_EQ(f.field.windowLabel().get_text(), "2. apr. – 25. mar. 2026");
  EXPECT_EQ(f.field.fromEntry().get_text(), "02.04.2026");
  EXPECT_TRUE(f.fromEdits.empty());
  EXPECT_TRUE(f.toEdits.empty());
  ui::useDark(true);
  ui::press("ctrl+a");
  ui::type("24.03.2026");
  ui::press("Return");
  EXPECT_EQ(R::localDay(f.field.to()), (CivilDay{2026, 4, 2})) << "typed before the start: clamped to it";
  scene.shootScreen("dark");
  ui::press("Escape");
  EXPECT_TRUE(ui::waitFor([&] { return !f.field.open(); }));
}
