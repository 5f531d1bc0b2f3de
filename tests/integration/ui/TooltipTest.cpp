// The tooltips of controls that open a list of their own, the hits filter bar's "Kort:" picker and a
// watcher card's "…" menu: shown while the pointer rests on the control, and never over the open
// popover, however long the pointer rests on its first entry.
#include <gtk/gtk.h>
#include <gtkmm/popover.h>

#include <string>

#include "WatchersStore.hpp"
#include "ui/Harness.hpp"
#include "views/hits/HitsFilterBar.hpp"
#include "views/watchers/WatchersPage.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;

namespace {

// GTK parents a tooltip's own surface to the surface under the pointer: look in the window's whole
// widget tree, its popovers included.
bool tooltipShownIn(GtkWidget* w) {
  if (std::string(G_OBJECT_TYPE_NAME(w)) == "GtkTooltipWindow" && gtk_widget_get_mapped(w)) return true;
  for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c))
    if (tooltipShownIn(c)) return true;
  return false;
}

bool tooltipShown(Gtk::Window& w) { return tooltipShownIn(GTK_WIDGET(w.gobj())); }

// The popover a control opened (a drop-down keeps its list as a child of its own).
Gtk::Popover* openPopoverOf(Gtk::Widget& control) {
  for (Gtk::Widget* c = control.get_first_child(); c; c = c->get_next_sibling())
    if (auto* p = dynamic_cast<Gtk::Popover*>(c); p && p->get_mapped()) return p;
  return nullptr;
}

// The pointer rests on the control: its tooltip comes; a click opens the control's popover; the
// pointer then rests on the popover's first entry well past the tooltip's delay: no tooltip; once
// the popover is closed, the control's tooltip comes again.
void expectNoTooltipOverTheOpenPopover(ui::Scene& scene, Gtk::Widget& control, const std::string& name) {
  SCOPED_TRACE(name);
  ui::moveTo(control);
  ASSERT_TRUE(ui::waitFor([&] { return tooltipShown(scene.window()); }, 3s)) << "the control's tooltip";
  ui::click(control);
  Gtk::Popover* popover = nullptr;
  ASSERT_TRUE(ui::waitFor([&] { return (popover = openPopoverOf(control)) != nullptr; }));
  ui::settle(*popover, 3);
  ui::Rect list = ui::screenBounds(*popover);
  for (int step = 0; step < 4; ++step) {  // onto the first entry, as a hand moves
    ui::moveToScreen(list.x + list.width / 2, list.y + 12 + step * 2);
    ui::spin(40ms);
  }
  ui::spin(1500ms);
  EXPECT_FALSE(tooltipShown(scene.window())) << "a tooltip over the open popover";
  scene.shootScreen("open");
  ui::press("Escape");
  ASSERT_TRUE(ui::waitFor([&] { return openPopoverOf(control) == nullptr; }));
  ui::moveTo(control, 0.3);
  ui::moveTo(control, 0.5);
  EXPECT_TRUE(ui::waitFor([&] { return tooltipShown(scene.window()); }, 3s)) << "the tooltip is back once closed";
}

}  // namespace

class TooltipScene : public ui::SceneTest {};

TEST_F(TooltipScene, TheCardOrderPickersTooltipStaysOffItsOpenList) {
  ui::Scene scene("tooltip-card-order", 900, 420);
  tv::ui::HitsFilterBar bar;
  bar.set_valign(Gtk::Align::START);
  bar.set_margin(22);
  scene.setContent(bar);
  scene.show();
  expectNoTooltipOverTheOpenPopover(scene, bar.cardOrderPicker(), "tooltip-card-order");
}

TEST_F(TooltipScene, TheWatcherMenusTooltipStaysOffItsOpenMenu) {
  tv::test::WatchersStore store;
  store.add(store.watcher("USA i business", "OSL", "JFK", 20, 40));
  store.state().reload();
  ui::Scene scene("tooltip-watcher-menu", 1000, 420);
  tv::ui::WatchersPage page(store.state(), store.worker);
  scene.setContent(page);
  scene.show();
  ASSERT_EQ(page.section().cardCount(), 1u);
  auto& menu = page.section().card(store.state().searches().front().id)->menu();
  expectNoTooltipOverTheOpenPopover(scene, menu, "tooltip-watcher-menu");
}
