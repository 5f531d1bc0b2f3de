// The view layer's platform pieces: one sync per main-loop turn, tasks that end with their widget,
// the message dialog's awaited answer, the clamp's widths, the wrapping row, the width cap, the even
// row and the split view's start column in a real window, reduce motion and the light/dark switch.
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <memory>
#include <optional>
#include <string>

#include <sigc++/signal.h>

#include "platform/OneShot.hpp"
#include "platform/Sleep.hpp"
#include "platform/ui/Appearance.hpp"
#include "platform/ui/Clamp.hpp"
#include "platform/ui/EvenRow.hpp"
#include "platform/ui/Follower.hpp"
#include "platform/ui/KeyedChildren.hpp"
#include "platform/ui/MessageDialog.hpp"
#include "platform/ui/ReduceMotion.hpp"
#include "platform/ui/SplitView.hpp"
#include "platform/ui/TaskScope.hpp"
#include "platform/ui/WidthCap.hpp"
#include "platform/ui/WrapBox.hpp"
#include "ui/Harness.hpp"
#include "ui/XDisplay.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;
using tv::Task;

// Turns the main loop by hand around each request: a test emits a signal, starts a task or clicks,
// then spins or waits and checks what came of it. Lifetimes are tried by ending a widget's block
// between the request and the next spin, so leftover work would show in a counter or flag. The
// coroutines report through raw pointers to the test's locals, which therefore have to outlive the
// running tasks. Tests that need geometry, focus or clicks show a Scene before they measure or
// press.
class PlatformUi : public ui::SceneTest {};

TEST_F(PlatformUi, FollowerRunsOneSyncPerTurnForABurstOfSignals) {
  sigc::signal<void()> searches;
  sigc::signal<void(int)> counts;
  sigc::signal<void(const std::string&, bool)> status;
  int syncs = 0;
  tv::ui::Follower f([&] { ++syncs; });
  // follow() returns the follower, so calls chain. The three signals carry different arguments,
  // and all of them are dropped: the sync callback takes none and has to read its state itself.
  f.follow(searches).follow(counts).follow(status);

  // A reload: several signals in a row, in one turn.
  searches.emit();
  counts.emit(3);
  status.emit("kjører", true);
  searches.emit();
  EXPECT_EQ(syncs, 0) << "the pass waits for the main loop";
  EXPECT_TRUE(f.pending());
  ui::spin(30ms);
  // Four emits came before this spin, yet the count goes from 0 to 1, not to 4.
  EXPECT_EQ(syncs, 1);

  // A later turn gives a pass of its own.
  counts.emit(4);
  ui::spin(30ms);
  EXPECT_EQ(syncs, 2);

  // syncNow runs at once and drops the pending pass.
  status.emit("ferdig", false);
  // The emit above left a pass pending. syncNow takes the count from 2 to 3, and a pending pass
  // that survived it would make 4 after the spin.
  f.syncNow();
  EXPECT_EQ(syncs, 3);
  ui::spin(30ms);
  EXPECT_EQ(syncs, 3);
}

TEST_F(PlatformUi, AFollowerEndsWithItsWidget) {
  sigc::signal<void()> changed;
  int syncs = 0;
  {
    struct View : Gtk::Label {
      // The callback captures the view, so the follower is a member and ends with it. count is set
      // after the follower is built, which works because building one runs no sync.
      tv::ui::Follower follow{[this] { sync(); }};
      int* count;
      explicit View(int* c) : count(c) {}
      void sync() { ++*count; }
    } view(&syncs);
    view.follow.follow(changed).follow(view.property_label().signal_changed());
    view.set_label("ny");  // a gtkmm property proxy is followed like any signal
    changed.emit();        // asks for a pass, then the view goes before the loop runs it
  }
  ui::spin(30ms);
  EXPECT_EQ(syncs, 0) << "a pending pass never runs into a destroyed view";
  // changed outlives the view, so this emit checks that the connection itself is gone, not just
  // the pass that was pending.
  changed.emit();
  ui::spin(30ms);
  EXPECT_EQ(syncs, 0);
}

namespace {

// Waits for a value, then writes into the widget it belongs to.
Task<void> fillLater(std::shared_ptr<tv::OneShot<std::string>> value, Gtk::Label* label, bool* resumed) {
  // The shared pointer is a by-value parameter, so the suspended coroutine keeps the OneShot
  // alive. label is a bare pointer: once its widget is gone, this line must not resume.
  std::string text = co_await *value;
  *resumed = true;
  label->set_text(text);
}

// Sleeps 50 ms, well inside the 150 ms spin of the test below, so a task that outlived its widget
// would be caught. The flag is set before the label is touched and thus records even a resume into
// a dead widget.
Task<void> sleepThenWrite(Gtk::Label* label, bool* resumed) {
  co_await tv::sleep(std::chrono::milliseconds(50));
  *resumed = true;
  label->set_text("etterpå");
}

}  // namespace

TEST_F(PlatformUi, TasksOfAWidgetEndWithIt) {
  auto value = tv::OneShot<std::string>::make();
  bool resumedAfterValue = false, resumedAfterSleep = false;
  // The handles live outside the block so that running() can still be asked after the page and its
  // scope are gone.
  tv::TaskHandle a, b;
  {
    struct Page : Gtk::Label {
      // As a member of the derived struct, the scope is destroyed before the Gtk::Label base, so
      // its tasks end while the label still exists.
      tv::ui::TaskScope tasks;
    } page;
    a = page.tasks.start("fyll", fillLater(value, &page, &resumedAfterValue));
    b = page.tasks.start("sov", sleepThenWrite(&page, &resumedAfterSleep));
    // Neither task can be done yet: one waits for a value nobody has resolved, the other for its
    // sleep.
    EXPECT_EQ(page.tasks.running(), 2u);
    // The value arrives while the page is still there; the page goes before the task resumes.
    value->resolve("for sent");
  }
  ui::spin(150ms);
  EXPECT_FALSE(a.running());
  EXPECT_FALSE(b.running());
  EXPECT_FALSE(resumedAfterValue) << "a task resumed into its destroyed widget";
  EXPECT_FALSE(resumedAfterSleep);

  // While the widget lives, its task runs to the end; finished tasks leave the scope.
  Gtk::Label label;
  // Declared after the label, so it is destroyed first and no task in it can outlast the label it
  // writes to.
  tv::ui::TaskScope scope;
  bool resumed = false;
  scope.start("sov", sleepThenWrite(&label, &resumed));
  ASSERT_TRUE(ui::waitFor([&] { return resumed; }, 2s));
  EXPECT_EQ(label.get_text(), "etterpå");
  // These extra turns give the scope time to drop the finished task before its count is read.
  ui::spin(10ms);
  EXPECT_EQ(scope.running(), 0u);
}

namespace {

// Writes the answer only when choose() returns one. A task cancelled while it waits leaves the
// optional empty, which is how a test tells a cancelled question from an answered one.
Task<void> ask(tv::ui::MessageDialog* dialog, std::optional<std::string>* answer) {
  std::string a = co_await dialog->choose();
  *answer = a;
}

// Finds a button in the dialog by its label.
Gtk::Widget* buttonLabelled(GtkWidget* root, const std::string& text) {
  // Searches depth first: each child is tested itself, then its whole subtree, before its next
  // sibling. The first match wins, and null means no button has that text.
  for (GtkWidget* c = gtk_widget_get_first_child(root); c; c = gtk_widget_get_next_sibling(c)) {
    if (GTK_IS_BUTTON(c)) {
      const char* l = gtk_button_get_label(GTK_BUTTON(c));
      // The label is null for a button whose content is a custom widget, so it is checked before
      // the comparison.
      if (l && text == l) return Glib::wrap(c);
    }
    if (auto* found = buttonLabelled(c, text)) return found;
  }
  return nullptr;
}

}  // namespace

TEST_F(PlatformUi, AMessageDialogsAnswerIsAwaited) {
  ui::Scene scene("message-dialog", 480, 300);
  Gtk::Label page("Overvåkere");
  scene.setContent(page);
  scene.show();

  tv::ui::MessageDialog dialog(&scene.window(), "Slette overvåkeren «USA i business»?", "");
  dialog.addResponse("cancel", "Avbryt");
  dialog.addResponse("delete", "Slett", tv::ui::ResponseLook::destructive);
  dialog.setCloseResponse("cancel");
  std::optional<std::string> answer;
  auto h = tv::spawn("spør", ask(&dialog, &answer));
  // The click below needs a window on the screen, so being open is not enough: the dialog must be
  // mapped as well.
  ASSERT_TRUE(ui::waitFor([&] { return dialog.isOpen() && gtk_widget_get_mapped(GTK_WIDGET(dialog.gobj())); }));
  Gtk::Widget* del = buttonLabelled(GTK_WIDGET(dialog.gobj()), "Slett");
  ASSERT_NE(del, nullptr);
  ui::settle(*del, 3);
  ui::Rect r = ui::screenBounds(*Glib::wrap(GTK_WIDGET(dialog.gobj())));
  ui::savePng(ui::grabScreen(r), ui::screenshotDir() + "/message-dialog-open.png");
  ui::click(*del);
  ASSERT_TRUE(ui::waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, "delete");
  EXPECT_TRUE(ui::waitFor([&] { return !dialog.isOpen(); })) << "an answered dialog closes";

  // Escape answers with the close response.
  tv::ui::MessageDialog rename(&scene.window(), "Gi søket nytt navn", "Navnet vises på overvåkeren.");
  Gtk::Entry name;
  rename.setExtraChild(name);
  rename.addResponse("cancel", "Avbryt");
  rename.addResponse("save", "Lagre", tv::ui::ResponseLook::suggested);
  rename.setCloseResponse("cancel");
  // The answer still holds "delete" from the first dialog; without the reset the wait below would
  // succeed before Escape had any effect.
  answer.reset();
  tv::spawn("gi navn", ask(&rename, &answer));
  ASSERT_TRUE(ui::waitFor([&] { return gtk_widget_get_mapped(GTK_WIDGET(rename.gobj())); }));
  ui::settle(name, 3);
  ui::press("Escape");
  ASSERT_TRUE(ui::waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, "cancel");
}

TEST_F(PlatformUi, ACancelledQuestionClosesItsDialog) {
  ui::Scene scene("message-dialog", 480, 300);
  Gtk::Label page("Treff");
  scene.setContent(page);
  scene.show();
  auto dialog = std::make_unique<tv::ui::MessageDialog>(&scene.window(), "Slette alle treff?", "");
  dialog->addResponse("cancel", "Avbryt");
  std::optional<std::string> answer;
  tv::ui::TaskScope scope;
  scope.start("spør", ask(dialog.get(), &answer));
  ASSERT_TRUE(ui::waitFor([&] { return dialog->isOpen(); }));
  scope.cancelAll();  // the page that asked goes
  EXPECT_TRUE(ui::waitFor([&] { return !dialog->isOpen(); }));
  // Cancelling ended the coroutine at its co_await, so the assignment after it never ran.
  EXPECT_FALSE(answer.has_value());
  dialog.reset();
  // No check follows: the spin runs whatever the loop still holds for the deleted dialog, so that
  // a late callback would fail inside this test.
  ui::spin(30ms);
}

TEST_F(PlatformUi, TheClampGivesAtMostItsMaximumAndANarrowPageItsWholeWidth) {
  struct Row {
    int window;
    int child;
  };
  // The expected width is the smaller of the window and 1000: 1400 gives 1000, 1000 is the
  // boundary, and 700 stays 700.
  const Row rows[] = {{1400, 1000}, {1000, 1000}, {700, 700}};
  for (const auto& r : rows) {
    ui::Scene scene("clamp", r.window, 200);
    tv::ui::Clamp clamp(1000);
    Gtk::Label content("innhold");
    content.set_hexpand(true);
    clamp.setChild(&content);
    scene.setContent(clamp);
    scene.show();
    EXPECT_EQ(content.get_width(), r.child) << "window " << r.window;
    EXPECT_EQ(clamp.maximumSize(), 1000);
  }
}

namespace {

// A child of a fixed size.
struct Block : Gtk::Box {
  Block(int w, int h) { set_size_request(w, h); }
};

// Where `w` lies within `in`.
ui::Rect within(Gtk::Widget& w, Gtk::Widget& in) {
  ui::Rect r = ui::screenBounds(w), o = ui::screenBounds(in);
  return {r.x - o.x, r.y - o.y, r.width, r.height};
}

}  // namespace

// Lines break by natural width, the row is as tall as its lines (height for width), a hidden child
// takes no place, a shorter child takes its vertical alignment within its line, and right to left
// mirrors the lines.
TEST_F(PlatformUi, TheWrapBoxBreaksLinesInARealWindow) {
  struct Case {
    const char* name;
    int window;
    bool hideSecond;
    bool rtl;
    int height;
    ui::Rect third;
  };
  const Case cases[] = {
      {"one line", 400, false, false, 40, {220, 20, 100, 20}},
      {"the third wraps", 250, false, false, 66, {0, 46, 100, 20}},
      {"a hidden child takes no place", 250, true, false, 20, {110, 0, 100, 20}},
      {"right to left", 250, false, true, 66, {150, 46, 100, 20}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ui::Scene scene("wrap-box", k.window, 200);
    tv::ui::WrapBox wrap(10, 6);
    wrap.set_valign(Gtk::Align::START);
    if (k.rtl) wrap.set_direction(Gtk::TextDirection::RTL);
    Block a(100, 20), b(100, 40), c(100, 20);
    a.set_valign(Gtk::Align::END);
    c.set_valign(Gtk::Align::END);
    b.set_visible(!k.hideSecond);
    for (Gtk::Widget* w : {static_cast<Gtk::Widget*>(&a), static_cast<Gtk::Widget*>(&b), static_cast<Gtk::Widget*>(&c)})
      wrap.append(*w);
    scene.setContent(wrap);
    scene.show();
    EXPECT_EQ(wrap.get_height(), k.height);
    const ui::Rect t = within(c, wrap);
    EXPECT_EQ(t.x, k.third.x);
    EXPECT_EQ(t.y, k.third.y);
    EXPECT_EQ(t.width, k.third.width);
    EXPECT_EQ(within(a, wrap).y, k.hideSecond ? 0 : 20) << "bottom-aligned beside the taller child";
    EXPECT_EQ(within(a, wrap).x, k.rtl ? k.window - 100 : 0);
    wrap.remove(a);
    wrap.remove(b);
    wrap.remove(c);
  }
}

// The cap asks for its child's own width up to its maximum, and gives it no more.
TEST_F(PlatformUi, TheWidthCapKeepsTheChildsNaturalWidthUpToItsMaximum) {
  struct Case {
    const char* text;
    bool capped;
  };
  for (const Case& k : {Case{"kort", false}, Case{"en svært lang tekst som ikke får plass innenfor grensen", true}}) {
    SCOPED_TRACE(k.text);
    ui::Scene scene("width-cap", 600, 100);
    Gtk::Box row(Gtk::Orientation::HORIZONTAL, 0);
    tv::ui::WidthCap cap(120);
    Gtk::Label label(k.text);
    label.set_ellipsize(Pango::EllipsizeMode::END);
    cap.setChild(&label);
    row.append(cap);
    scene.setContent(row);
    scene.show();
    int mn = 0, nat = 0, b1 = 0, b2 = 0;
    label.measure(Gtk::Orientation::HORIZONTAL, -1, mn, nat, b1, b2);
    EXPECT_EQ(cap.get_width(), k.capped ? 120 : nat);
    EXPECT_EQ(label.get_width(), cap.get_width());
    EXPECT_EQ(label.get_layout()->is_ellipsized(), k.capped);
    cap.setChild(nullptr);
  }
}

TEST_F(PlatformUi, TheEvenRowIsEvenWhereItFitsAndAsksOnlyForItsChildrensMinimums) {
  // Children whose minimum widths are 60, 60 and 150, 10 apart. With room for the even share, one
  // width each (a pixel left over goes to the first).
  EXPECT_EQ(tv::ui::EvenRow::shares({60, 60, 150}, 620, 10), (std::vector<int>{200, 200, 200}));
  EXPECT_EQ(tv::ui::EvenRow::shares({60, 60, 150}, 621, 10), (std::vector<int>{201, 200, 200}));
  // Narrower than three times the widest minimum: the widest keeps its minimum, the others share.
  EXPECT_EQ(tv::ui::EvenRow::shares({60, 60, 150}, 400, 10), (std::vector<int>{115, 115, 150}));
  // One of the others passes its share of what is left too: it keeps its minimum as well.
  EXPECT_EQ(tv::ui::EvenRow::shares({60, 100, 150}, 330, 10), (std::vector<int>{60, 100, 150}));
  EXPECT_EQ(tv::ui::EvenRow::shares({60, 100, 150}, 340, 10), (std::vector<int>{70, 100, 150}));

  // In a real window: its minimum is the sum of the children's, not three times the widest.
  ui::Scene scene("even-row", 620, 80);
  tv::ui::EvenRow row(10);
  Gtk::Box a, b, c;
  a.set_size_request(60, 20);
  b.set_size_request(60, 20);
  c.set_size_request(150, 40);
  for (Gtk::Box* x : {&a, &b, &c}) row.append(*x);
  scene.setContent(row);
  scene.show();
  int mn = 0, nat = 0, b1 = 0, b2 = 0;
  row.measure(Gtk::Orientation::HORIZONTAL, -1, mn, nat, b1, b2);
  EXPECT_EQ(mn, 60 + 60 + 150 + 20);
  EXPECT_EQ(nat, 3 * 150 + 20);
  EXPECT_EQ(a.get_width(), b.get_width());
  EXPECT_EQ(b.get_width(), c.get_width());
  EXPECT_EQ(a.get_height(), row.get_height()) << "every child gets the row's height";
  EXPECT_EQ(c.get_height(), row.get_height());
  ui::Rect rb = ui::screenBounds(b), rc = ui::screenBounds(c);
  EXPECT_EQ(rc.x, rb.x + rb.width + 10);
}

TEST_F(PlatformUi, TheSplitViewsStartColumnKeepsItsWidthWheneverThereIsRoom) {
  ui::Scene scene("split-view", 1, 300);  // as narrow as its columns allow
  tv::ui::SplitView split(216);
  split.add_css_class("tl-split");
  Gtk::Box start, end;
  start.set_size_request(200, -1);
  end.set_size_request(640, -1);
  split.set_start_child(start);
  split.set_end_child(end);
  scene.setContent(split);
  scene.show();
  const int handle = split.get_width() - 200 - 640;
  EXPECT_EQ(start.get_width(), 200) << "too narrow for its width: the start column at its minimum";
  EXPECT_EQ(end.get_width(), 640);

  // Widened: the start column has its width back, and a narrow spell did not change what it wants.
  scene.window().set_default_size(1000, 300);
  ASSERT_TRUE(ui::waitFor([&] { return scene.window().get_width() == 1000; }));
  ui::settle(scene.window());
  EXPECT_EQ(start.get_width(), 216);
  EXPECT_EQ(end.get_width(), 1000 - 216 - handle);

  // The user's drag on the handle (which takes no width in the main window's look) is the new
  // width, kept through the next narrow spell.
  const ui::Rect at = ui::screenBounds(start);
  ui::moveToScreen(at.x + at.width, at.y + 100);
  ui::spin(std::chrono::milliseconds(50));
  tv::test::ui::XDisplay::button(1, true);
  for (int dx = 10; dx <= 84; dx += 10) {
    ui::moveToScreen(at.x + at.width + dx, at.y + 100);
    ui::spin(std::chrono::milliseconds(20));
  }
  ui::moveToScreen(at.x + at.width + 84, at.y + 100);
  ui::spin(std::chrono::milliseconds(50));
  tv::test::ui::XDisplay::button(1, false);
  ui::settle(scene.window());
  const int dragged = split.wantedStartWidth();
  EXPECT_NEAR(dragged, 216 + 84, 8) << "as far as the pointer went, less the drag's threshold";
  EXPECT_EQ(start.get_width(), dragged);
  scene.window().set_default_size(1, 300);
  ASSERT_TRUE(ui::waitFor([&] { return scene.window().get_width() < 1000; }));
  ui::settle(scene.window());
  EXPECT_EQ(start.get_width(), 200);
  scene.window().set_default_size(1000, 300);
  ASSERT_TRUE(ui::waitFor([&] { return scene.window().get_width() == 1000; }));
  ui::settle(scene.window());
  EXPECT_EQ(start.get_width(), dragged);
  scene.window().unset_child();
}

TEST_F(PlatformUi, ReduceMotionMarksEveryToplevel) {
  ui::Scene first("reduce-motion", 200, 100);
  Gtk::Label a("a");
  first.setContent(a);
  first.show();
  EXPECT_FALSE(tv::ui::ReduceMotion::onFor(a));
  ui::useReduceMotion(true);
  EXPECT_TRUE(tv::ui::ReduceMotion::on());
  EXPECT_TRUE(first.window().has_css_class(tv::ui::ReduceMotion::cssClass));
  EXPECT_TRUE(tv::ui::ReduceMotion::onFor(a));
  // A window shown later carries it too.
  ui::Scene second("reduce-motion", 200, 100);
  Gtk::Label b("b");
  second.setContent(b);
  second.show();
  EXPECT_TRUE(tv::ui::ReduceMotion::onFor(b));
  // Switching off has to reach both windows: the first was open when the setting came on, the
  // second was created afterwards.
  ui::useReduceMotion(false);
  EXPECT_FALSE(first.window().has_css_class(tv::ui::ReduceMotion::cssClass));
  EXPECT_FALSE(second.window().has_css_class(tv::ui::ReduceMotion::cssClass));
}

TEST_F(PlatformUi, TheStyleSwitchIsAnnounced) {
  int switches = 0;
  // The signal is reached through a static call and the slot captures a local, so the connection
  // has to be cut before the test returns.
  auto c = tv::ui::Appearance::signalChanged().connect([&] { ++switches; });
  EXPECT_FALSE(tv::ui::Appearance::dark());
  ui::useDark(true);
  EXPECT_TRUE(tv::ui::Appearance::dark());
  EXPECT_EQ(switches, 1);
  ui::useDark(false);
  EXPECT_EQ(switches, 2);
  c.disconnect();
}

TEST_F(PlatformUi, KeyedRowsAreReusedReorderedAndRemovedNotRebuilt) {
  ui::Scene scene("keyed-rows", 300, 240);
  Gtk::Box list(Gtk::Orientation::VERTICAL, 4);
  list.set_margin(12);
  scene.setContent(list);
  tv::ui::KeyedChildren<int, Gtk::Entry> rows(list);
  int made = 0;
  auto make = [&](const int& k) {
    ++made;
    auto e = std::make_unique<Gtk::Entry>();
    e->set_placeholder_text("rad " + std::to_string(k));
    return e;
  };
  // Runs for reused rows too, while make runs only for new keys. The name carries the key so that
  // order() can read the box's order back.
  auto update = [](Gtk::Entry& e, const int& k) { e.set_name("rad-" + std::to_string(k)); };
  auto order = [&] {
    std::vector<std::string> names;
    for (auto* c = list.get_first_child(); c; c = c->get_next_sibling()) names.push_back(c->get_name());
    return names;
  };
  rows.sync({1, 2, 3}, make, update);
  scene.show();
  EXPECT_EQ(made, 3);
  Gtk::Entry* two = rows.find(2);
  ui::click(*two);
  ui::type("Tokyo");

  // A reload moves row 2 first, drops row 1 and adds row 4: the typing and the focus stay in row 2.
  rows.sync({2, 3, 4, 2}, make, update);
  EXPECT_EQ(made, 4) << "only the new key gets a new widget";
  EXPECT_EQ(rows.find(2), two);
  EXPECT_EQ(rows.find(1), nullptr);
  EXPECT_EQ(order(), (std::vector<std::string>{"rad-2", "rad-3", "rad-4"}));
  EXPECT_EQ(two->get_text(), "Tokyo");
  // Typed without a click first, so the text lands in row 2 only if moving it kept the focus.
  ui::type(" og Osaka");
  EXPECT_EQ(two->get_text(), "Tokyo og Osaka") << "the focus stayed in the moved row";
  rows.sync({}, make, update);
  EXPECT_EQ(list.get_first_child(), nullptr);
}
