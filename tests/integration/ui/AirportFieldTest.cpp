// The airport field typed into and picked from as a person would: the dropdown follows the text
// while the keyboard stays in the entry, a click on a row picks it, the city line names the known
// codes, and a text set from the caller's state is never reported back.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <string>
#include <vector>

#include "models/Airports.hpp"
#include "ui/Harness.hpp"
#include "views/search/AirportField.hpp"

namespace ui = tv::test::ui;
using tv::Airport;
using tv::ui::AirportField;
using namespace std::chrono_literals;

namespace {

struct Stage {
  Gtk::Box page{Gtk::Orientation::VERTICAL, 16};
  AirportField field;
  Gtk::Label below{"Det som ligger under feltet"};
  Gtk::Button next{"Neste"};
  std::vector<std::string> edits;

  explicit Stage(bool multi, const char* label = "FRA — ÉN ELLER FLERE") : field(label, multi) {
    page.set_margin(24);
    field.set_size_request(360, -1);
    field.set_halign(Gtk::Align::START);
    page.append(field);
    below.set_xalign(0);
    below.set_vexpand(true);
    below.set_valign(Gtk::Align::START);
    page.append(below);
    next.set_halign(Gtk::Align::START);
    page.append(next);
    field.signalCodeChanged().connect([this](const std::string& c) { edits.push_back(c); });
  }
};

std::string city(const char* code) { return tv::Airports::byCode().at(code).city; }

std::vector<std::string> codesOf(const std::vector<Airport>& list) {
  std::vector<std::string> out;
  for (const auto& a : list) out.push_back(a.code);
  return out;
}

// The keyboard focus lies in the field's entry (GTK focuses the text widget inside it).
bool focusInEntry(ui::Scene& scene, AirportField& f) {
  Gtk::Widget* focus = scene.window().get_focus();
  return focus && (focus == &f.entry() || focus->is_ancestor(f.entry()));
}

// Clears the entry through the keyboard and types `text`.
void retype(const std::string& text) {
  ui::press("ctrl+a");
  ui::press("BackSpace");
  ui::type(text);
}

// The pointer travels onto a row of the dropdown: the toolkit takes the first motion into the
// dropdown's own surface as the crossing, the next one reaches the row.
void pointAt(Gtk::Widget& row) {
  ui::moveTo(row, 0.2, 0.2);
  ui::moveTo(row);
}

void pickRow(Gtk::Widget& row) {
  pointAt(row);
  ui::click(row);
}

bool dropdownUp(AirportField& f) {
  return ui::waitFor([&] { return f.dropdownShown() && f.dropdown().get_mapped(); }, 2s);
}

}  // namespace

class AirportFieldScene : public ui::SceneTest {};

TEST_F(AirportFieldScene, TheDropdownFollowsTheTextWhileTheEntryKeepsTheFocus) {
  ui::Scene scene("airport-field", 480, 420);
  Stage s(true);
  scene.setContent(s.page);
  scene.show();
  scene.window().unset_focus();  // the window gives its first entry the focus when it opens
  ui::settle(scene.window());
  EXPECT_EQ(s.field.entry().get_placeholder_text(), "JFK, EWR, ORD — eller bynavn");
  EXPECT_EQ(s.field.cityLine().get_text().raw(), " ") << "an empty line keeps its height";
  EXPECT_FALSE(s.field.isFocused());
  scene.shoot("empty");

  ui::click(s.field.entry());
  EXPECT_TRUE(s.field.isFocused());
  EXPECT_TRUE(s.field.has_css_class("tl-focused"));
  ui::type("o");
  EXPECT_FALSE(s.field.dropdownShown()) << "one character suggests nothing";
  ui::type("s");
  ASSERT_TRUE(dropdownUp(s.field));
  EXPECT_TRUE(focusInEntry(scene, s.field)) << "the dropdown takes no focus";
  const auto expected = tv::Airports::search("os", 6);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(codesOf(s.field.suggestionList().suggestions()), codesOf(expected));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    auto* row = s.field.suggestionList().row(expected[i].code);
    ASSERT_NE(row, nullptr) << expected[i].code;
    EXPECT_EQ(row->codeLabel().get_text().raw(), expected[i].code);
    EXPECT_EQ(row->cityLabel().get_text().raw(), expected[i].city);
    EXPECT_EQ(s.field.suggestionList().dividerAfter(expected[i].code), i + 1 < expected.size());
  }
  // The list hangs 84 points below the box's top-leading corner, 260 wide, over what lies below.
  ui::Rect box = ui::screenBounds(s.field);
  ui::Rect list = ui::screenBounds(s.field.suggestionList());
  EXPECT_EQ(list.x, box.x);
  EXPECT_EQ(list.y, box.y + 84);
  EXPECT_EQ(list.width, 260);
  EXPECT_EQ(ui::screenBounds(*s.field.suggestionList().row(expected[0].code)).width, 260);

  // The pointer over a row lights it; typing goes on in the entry meanwhile.
  auto* second = s.field.suggestionList().row(expected[1].code);
  pointAt(*second);
  ASSERT_TRUE(ui::waitFor([&] { return second->hovering(); }));
  EXPECT_TRUE(second->has_css_class("tl-hovering"));
  scene.shootScreen("os");

  ui::type("l");
  EXPECT_TRUE(ui::waitFor([&] { return !s.field.dropdownShown(); })) << "OSL is a known code";
  EXPECT_EQ(s.field.code(), "osl") << "the field never upper-cases";
  EXPECT_EQ(s.field.cityLine().get_text().raw(), city("OSL"));
  EXPECT_EQ(s.edits, (std::vector<std::string>{"o", "os", "osl"}));

  // Focus leaving the entry closes the dropdown; a click on the caption brings both back.
  ui::press("BackSpace");
  ASSERT_TRUE(dropdownUp(s.field));
  ui::press("Tab");
  EXPECT_TRUE(ui::waitFor([&] { return !s.field.isFocused() && !s.field.dropdownShown(); }));
  EXPECT_FALSE(s.field.has_css_class("tl-focused"));
  ui::click(s.field.caption());
  EXPECT_TRUE(s.field.isFocused());
  EXPECT_TRUE(dropdownUp(s.field));
  EXPECT_EQ(s.field.entry().get_position(), 2) << "the caret goes to the end, nothing is selected";
}

TEST_F(AirportFieldScene, AClickOnARowPicksItInListMode) {
  ui::Scene scene("airport-field", 480, 420);
  Stage s(true);
  scene.setContent(s.page);
  scene.show();
  ui::click(s.field.entry());
  ui::type("OSL, CPH, bk");
  ASSERT_TRUE(dropdownUp(s.field));
  EXPECT_EQ(codesOf(s.field.suggestionList().suggestions()), codesOf(tv::Airports::search("bk", 6)));
  auto* bkk = s.field.suggestionList().row("BKK");
  ASSERT_NE(bkk, nullptr) << "Bangkok is among the suggestions for bk";
  pickRow(*bkk);
  EXPECT_EQ(s.field.code(), "OSL, CPH, BKK");
  EXPECT_EQ(s.edits.back(), "OSL, CPH, BKK");
  EXPECT_TRUE(ui::waitFor([&] { return !s.field.dropdownShown(); })) << "the new last part is a known code";
  EXPECT_TRUE(focusInEntry(scene, s.field)) << "focus stays for the next code";
  EXPECT_EQ(s.field.cityLine().get_text().raw(), city("OSL") + " · " + city("CPH") + " · " + city("BKK"));
  scene.shoot("picked");

  // The user goes on typing after the pick, at the end of the text.
  ui::type(", ba");
  EXPECT_EQ(s.field.code(), "OSL, CPH, BKK, ba");
  EXPECT_TRUE(dropdownUp(s.field));
}

TEST_F(AirportFieldScene, APickTrimsEveryPartAndKeepsEmptyOnes) {
  struct Case {
    const char* typed;
    const char* before;  // what the text is before the picked code
  };
  const Case cases[] = {
      {"OSL,  CPH ,ba", "OSL, CPH, "},
      {"OSL,,ba", "OSL, , "},
      {"ba", ""},
  };
  ui::Scene scene("airport-field", 480, 420);
  Stage s(true);
  scene.setContent(s.page);
  scene.show();
  ui::click(s.field.entry());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    retype(c.typed);
    ASSERT_TRUE(dropdownUp(s.field));
    const Airport first = s.field.suggestionList().suggestions().front();
    pickRow(*s.field.suggestionList().row(first.code));
    EXPECT_EQ(s.field.code(), c.before + first.code);
    EXPECT_TRUE(s.field.isFocused());
  }
}

TEST_F(AirportFieldScene, TextsThatSuggestNothing) {
  struct Case {
    const char* typed;
    std::string cities;
  };
  const Case cases[] = {
      {"qqx", " "},                                        // a made-up code: no dropdown, no error
      {"OSL,", city("OSL")},                              // an empty last part
      {"OSL, xyz, cph", city("OSL") + " · " + city("CPH")},  // unknown parts add nothing
      {"cph, CPH", city("CPH") + " · " + city("CPH")},       // a code listed twice
  };
  ui::Scene scene("airport-field", 480, 420);
  Stage s(true);
  scene.setContent(s.page);
  scene.show();
  ui::click(s.field.entry());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    retype(c.typed);
    ui::spin(100ms);
    EXPECT_FALSE(s.field.dropdownShown());
    EXPECT_EQ(s.field.cityLine().get_text().raw(), c.cities);
  }
}

TEST_F(AirportFieldScene, ASingleFieldPickReplacesTheTextAndGivesUpTheFocus) {
  ui::Scene scene("airport-field-single", 480, 420);
  Stage s(false, "FRA");
  scene.setContent(s.page);
  scene.show();
  EXPECT_EQ(s.field.entry().get_placeholder_text(), "OSL eller bynavn");
  ui::click(s.field.entry());
  ui::type("OSL, st");
  EXPECT_FALSE(s.field.dropdownShown()) << "single mode reads the whole text as the token";
  retype("stock");
  ASSERT_TRUE(dropdownUp(s.field));
  EXPECT_EQ(codesOf(s.field.suggestionList().suggestions()), codesOf(tv::Airports::search("stock", 6)));
  scene.shootScreen("stock");
  const Airport first = s.field.suggestionList().suggestions().front();
  pickRow(*s.field.suggestionList().row(first.code));
  EXPECT_EQ(s.field.code(), first.code);
  EXPECT_EQ(s.edits.back(), first.code);
  EXPECT_TRUE(ui::waitFor([&] { return !s.field.isFocused() && !s.field.dropdownShown(); }));
  EXPECT_FALSE(focusInEntry(scene, s.field));
  scene.shoot("picked");
}

TEST_F(AirportFieldScene, TheCallersTextIsShownWithoutEcho) {
  ui::Scene scene("airport-field", 480, 420);
  Stage s(true);
  scene.setContent(s.page);
  scene.show();
  s.field.setCode("JFK, EWR");
  EXPECT_TRUE(s.edits.empty());
  EXPECT_EQ(s.field.cityLine().get_text().raw(), city("JFK") + " · " + city("EWR"));
  EXPECT_FALSE(s.field.dropdownShown()) << "no focus, no dropdown";

  ui::click(s.field.entry());
  ui::press("End");
  ui::type(", la");
  ASSERT_TRUE(dropdownUp(s.field));
  const std::size_t n = s.edits.size();
  // A sync with the text the user is typing keeps the caret, the dropdown and the signal quiet.
  s.field.setCode("JFK, EWR, la");
  EXPECT_EQ(s.edits.size(), n);
  EXPECT_EQ(s.field.entry().get_position(), 12);
  EXPECT_TRUE(s.field.dropdownShown());
  // Text from elsewhere refills the open dropdown.
  s.field.setCode("JFK, EWR, lo");
  EXPECT_EQ(codesOf(s.field.suggestionList().suggestions()), codesOf(tv::Airports::search("lo", 6)));
  EXPECT_EQ(s.edits.size(), n);
  ui::useDark(true);
  scene.shootScreen("dark");
}

TEST_F(AirportFieldScene, TheDropdownGoesWhenAnotherWindowTakesTheKeyboard) {
  ui::Scene scene("airport-field", 480, 420);
  Stage s(true);
  scene.setContent(s.page);
  scene.show();
  ui::click(s.field.entry());
  retype("os");
  ASSERT_TRUE(dropdownUp(s.field));
  {
    // The user turns to another window: the list must not float over it.
    ui::Scene other("airport-field-other", 200, 100);
    Gtk::Label away{"Et annet vindu"};
    other.setContent(away);
    other.show();
    EXPECT_TRUE(ui::waitFor([&] { return !s.field.isFocused() && !s.field.dropdownShown(); }));
  }
  scene.show();
  EXPECT_TRUE(ui::waitFor([&] { return s.field.isFocused() && s.field.dropdownShown(); }))
      << "back in the window, the entry still has the focus and the list returns";
}
