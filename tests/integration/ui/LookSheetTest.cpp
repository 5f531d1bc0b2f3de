// A sheet of every piece of the shared look and the search card's controls, in light and dark:
// the card, the badges, the fare pill, the icons, the date window, the options button, the search
// button enabled and disabled, and the perforation divider across the card.
#include <gtkmm/box.h>
#include <gtkmm/icontheme.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <cmath>
#include <memory>
#include <vector>

#include "LocalTime.hpp"
#include "ui/Harness.hpp"
#include "views/search/DateWindowField.hpp"
#include "views/search/MoreOptionsButton.hpp"
#include "views/search/PerforationDivider.hpp"
#include "views/search/SearchButton.hpp"
#include "views/search/model/DividerRules.hpp"
#include "views/tl/Look.hpp"
#include "views/tl/TLBadge.hpp"
#include "views/tl/TLFarePill.hpp"
#include "views/tl/Theme.hpp"
#include "views/tl/model/Symbols.hpp"

namespace ui = tv::test::ui;
namespace TL = tv::TL;
using namespace std::chrono_literals;

namespace {

bool near(ui::Pixel p, TL::Rgba c, int tolerance = 3) {
  auto ch = [](double v) { return static_cast<int>(std::lround(v * 255)); };
  return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
         std::abs(p.b - ch(c.b)) <= tolerance;
}

// Every piece on one card, as the search card and the pages will combine them.
struct Sheet {
  Gtk::Box page{Gtk::Orientation::VERTICAL, 18};
  Gtk::Box card{Gtk::Orientation::VERTICAL, 14};
  Gtk::Box badges{Gtk::Orientation::HORIZONTAL, 8};
  std::vector<std::unique_ptr<tv::ui::TLBadge>> badgeList;
  tv::ui::TLFarePill pill{"Business · 2 seter · 45 000 p"};
  Gtk::Box icons{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Box controls{Gtk::Orientation::HORIZONTAL, 24};
  tv::ui::DateWindowField window{"UTREISE"};
  tv::ui::MoreOptionsButton options;
  Gtk::Box buttons{Gtk::Orientation::HORIZONTAL, 24};
  tv::ui::SearchButton search;
  tv::ui::SearchButton searchDisabled;
  tv::ui::PerforationDivider divider;
  Gtk::Label under{"Under perforeringen"};

  Sheet() {
    card.set_margin(22);
    tv::ui::tlCard(card);
    Gtk::Box* inner = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 14);
    inner->set_margin(20);
    struct B {
      const char* text;
      TL::Tint tint;
      bool filled;
    };
    const B list[] = {{"✦ NY", TL::success, true},         {"12 treff", TL::success, false},
                      {"UTSOLGT", TL::danger, false},     {"UTREISE", TL::accent, false},
                      {"HJEMREISE", TL::warn, false},     {"FELLESSKAP", TL::secondary, false},
                      {"NY", TL::Tint::fixed({0.2, 0.4, 0.9, 0.5}), false}};
    for (const auto& b : list) {
      badgeList.push_back(std::make_unique<tv::ui::TLBadge>(b.text, b.tint, b.filled));
      badges.append(*badgeList.back());
    }
    pill.set_halign(Gtk::Align::START);
    for (const auto& s : TL::symbols()) icons.append(*tv::ui::symbolImage(s.symbolName, 16));
    auto* app = Gtk::make_managed<Gtk::Image>();
    app->set_from_icon_name(TL::appIconName);
    app->set_pixel_size(32);
    icons.append(*app);
    window.setWindow(tv::test::localTime(2025, 12, 20), tv::test::localTime(2026, 1, 5));
    controls.append(window);
    options.set_valign(Gtk::Align::END);
    controls.append(options);
    searchDisabled.setDisabled(true);
    buttons.append(search);
    buttons.append(searchDisabled);
    inner->append(badges);
    inner->append(pill);
    inner->append(icons);
    inner->append(controls);
    inner->append(buttons);
    card.append(*inner);
    card.append(divider);
    under.set_margin(20);
    under.add_css_class("tl-secondary");
    card.append(under);
    page.append(card);
  }
};

}  // namespace

class LookSheet : public ui::SceneTest {};

TEST_F(LookSheet, EveryPieceInLightAndDark) {
  ui::Scene scene("tl-sheet", 760, 470);
  Sheet sheet;
  scene.setContent(sheet.page);
  scene.show();

  for (bool dark : {false, true}) {
    ui::useDark(dark);
    TL::Scheme s = dark ? TL::Scheme::dark : TL::Scheme::light;
    SCOPED_TRACE(dark ? "dark" : "light");
    EXPECT_EQ(tv::ui::Theme::scheme(), s);

    // Badges follow their rule with the colours of the style in use.
    for (std::size_t i = 0; i < sheet.badgeList.size(); ++i) {
      auto look = sheet.badgeList[i]->look();
      EXPECT_NEAR(look.fill.a, i == 0 ? TL::success.resolve(s).a : look.text.a * 0.14, 1e-9) << i;
    }
    EXPECT_EQ(sheet.badgeList[0]->look().text, TL::card.resolve(s));
    EXPECT_EQ(sheet.badgeList[2]->look().text, TL::danger.resolve(s));
    EXPECT_NEAR(sheet.badgeList[6]->look().fill.a, 0.5 * 0.14, 1e-9) << "a translucent colour's fill is fainter still";

    // What is drawn is the palette of the style: the card's fill, the pill's fill, a badge's fill.
    ui::Image page = ui::render(scene.window());
    ui::Rect card = ui::screenBounds(sheet.card), win = ui::screenBounds(scene.window());
    EXPECT_TRUE(near(page.at(card.x - win.x + card.width / 2, card.y - win.y + 6), TL::card.resolve(s)))
        << "card fill";
    // The notches are the page's own window colour: outside the card they vanish into the page,
    // inside it they read as a bite out of it.
    ui::Rect div = ui::screenBounds(sheet.divider);
    ui::Pixel pageColour = page.at(4, 4);
    ui::Pixel notchOut = page.at(div.x - win.x - 6, div.y - win.y + 1);
    ui::Pixel notchIn = page.at(div.x - win.x + 5, div.y - win.y + 1);
    for (ui::Pixel p : {notchOut, notchIn}) {
      EXPECT_NEAR(p.r, pageColour.r, 2);
      EXPECT_NEAR(p.g, pageColour.g, 2);
      EXPECT_NEAR(p.b, pageColour.b, 2);
    }
    // The badges repaint themselves on the switch: a filled badge is its colour edge to edge.
    ui::Image badge = ui::render(*sheet.badgeList[0]);
    EXPECT_TRUE(near(badge.at(badge.width / 2, 1), TL::success.resolve(s))) << "filled badge fill";
    ui::Image pill = ui::render(sheet.pill);
    EXPECT_TRUE(near(pill.at(pill.width / 2, 2), TL::successBg.resolve(s))) << "fare pill fill";

    // The divider spans the card, its dash count follows its width.
    EXPECT_EQ(sheet.divider.get_width(), sheet.card.get_width());
    EXPECT_EQ(sheet.divider.dashCount(), tv::Divider::dashCount(sheet.card.get_width()));
    scene.shoot(dark ? "dark" : "light");
  }

  // Nothing is cut: every label gets at least its natural width.
  for (Gtk::Label* l : {static_cast<Gtk::Label*>(&sheet.pill), &sheet.window.windowLabel()}) {
    int min = 0, nat = 0, b1 = 0, b2 = 0;
    l->measure(Gtk::Orientation::HORIZONTAL, -1, min, nat, b1, b2);
    EXPECT_GE(ui::screenBounds(*l).width, nat) << l->get_text();
  }
  EXPECT_EQ(sheet.window.windowLabel().get_text(), "20. des. – 5. jan. 2026");
}

TEST_F(LookSheet, EverySymbolIsDrawnFromOurIcons) {
  ui::Scene scene("tl-icons", 860, 60);
  Gtk::Box box(Gtk::Orientation::HORIZONTAL, 10);
  box.set_margin(16);
  std::vector<Gtk::Image*> images;
  for (const auto& s : TL::symbols()) {
    images.push_back(tv::ui::symbolImage(s.symbolName, 24));
    box.append(*images.back());
  }
  scene.setContent(box);
  scene.show();
  auto theme = Gtk::IconTheme::get_for_display(scene.window().get_display());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const char* name = TL::symbols()[i].iconName;
    EXPECT_TRUE(theme->has_icon(name)) << name;
    ui::Image img = ui::render(*images[i]);
    EXPECT_GT(img.extent([](ui::Pixel p) { return p.a > 128; }).width, 6) << name << " draws nothing";
  }
  EXPECT_TRUE(theme->has_icon(TL::appIconName));
  scene.shoot("light");
  ui::useDark(true);
  scene.shoot("dark");
}
