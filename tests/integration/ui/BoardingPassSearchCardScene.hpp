// The search card's scenes: the card on the page colour of the dashboard, made at a fixed moment,
// over a real store in a temporary data folder and a scripted engine in place of the website, and
// the steps a person takes on it.
#pragma once

#include <gtkmm/box.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../engine/FakeEngine.hpp"
#include "LocalTime.hpp"
#include "TempHome.hpp"
#include "engine/LegContract.hpp"
#include "engine/Worker.hpp"
#include "models/Airports.hpp"
#include "models/TLLog.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "ui/Harness.hpp"
#include "views/search/BoardingPassSearchCard.hpp"

namespace tv::test::card {

namespace ui = tv::test::ui;
using tv::ui::BoardingPassSearchCard;
using namespace std::chrono_literals;

// The moment the card is made: its windows run from 11 March to 9 May 2027.
inline tv::Date cardNow() { return tv::test::localTime(2027, 3, 10, 14); }

inline constexpr int kSceneWidth = 1000;
inline constexpr int kSceneHeight = 520;
// The main window's content column at its default size (the window less the sidebar).
inline constexpr int kDefaultContentWidth = 900;

struct Stage {
  Gtk::Box page{Gtk::Orientation::VERTICAL, 0};
  BoardingPassSearchCard card;

  Stage() : card(tv::AppState::shared(), cardNow) {
    page.add_css_class("tl-window-bg");
    page.set_margin(0);
    card.set_margin(24);
    card.set_valign(Gtk::Align::START);
    page.append(card);
  }
};

inline std::string city(const char* code) { return tv::Airports::byCode().at(code).city; }

// A click into an airport field, its text replaced by `text` through the keyboard.
inline void typeInto(tv::ui::AirportField& f, const std::string& text) {
  ui::click(f.entry());
  ui::press("ctrl+a");
  ui::press("BackSpace");
  ui::type(text);
}

// The first day of the return window one day on, in its popover; a click on the title closes it.
inline void moveReturnStartOneDay(BoardingPassSearchCard& c) {
  ui::click(c.returnField().button());
  ASSERT_TRUE(ui::waitFor([&] { return c.returnField().open() && c.returnField().popover().get_mapped(); }));
  ui::settle(c.returnField().popover(), 3);
  ui::click(c.returnField().fromEntry());
  ui::press("Home");
  ui::press("Up");
  ui::click(c.title());
  ASSERT_TRUE(ui::waitFor([&] { return !c.returnField().open(); }));
}

// The messages of the log file, without their time stamps.
inline std::vector<std::string> logLines() {
  std::vector<std::string> out;
  const std::string text = tv::test::readFile(tv::TLLog::path());
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    // "<stamp> <message>": the message alone.
    const std::string line = text.substr(start, nl - start);
    const std::size_t blank = line.find(' ');
    out.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
  }
  return out;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Where `w` lies inside the scene's window, for reading pixels of the window's rendering.
inline ui::Rect inWindow(ui::Scene& scene, Gtk::Widget& w) {
  ui::Rect r = ui::screenBounds(w), win = ui::screenBounds(scene.window());
  return {r.x - win.x, r.y - win.y, r.width, r.height};
}

inline bool near(ui::Pixel a, ui::Pixel b) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= 2 && d(a.g, b.g) <= 2 && d(a.b, b.b) <= 2;
}

// A fresh store and the scripted engine for every scene: the pass a save starts reaches no network.
class SearchCardScene : public ui::SceneTest {
protected:
  void SetUp() override {
    ui::SceneTest::SetUp();
    tv::Database::resetShared();
    tv::AppState::resetShared();
    tv::setLegEngine(&engine);
    // A closed port on the loopback: the shared-hits refresh after a pass fails at once.
    tv::Database::shared().set("community_url", "http://127.0.0.1:9/");
  }
  void TearDown() override {
    scene_.reset();
    stage_.reset();
    // Let the pass a save started, and the report after it, end before the store goes.
    ui::waitFor([] { return !tv::Worker::shared().isRunning(); }, 20s);
    ui::spin(100ms);
    tv::setLegEngine(nullptr);
    tv::Database::resetShared();
    tv::AppState::resetShared();
  }

  // The card in its scene window, shown (a card shown before goes first).
  BoardingPassSearchCard& showCard(int height = kSceneHeight, int width = kSceneWidth) {
    scene_.reset();
    stage_ = std::make_unique<Stage>();
    scene_ = std::make_unique<ui::Scene>("search-card", width, height);
    scene_->setContent(stage_->page);
    scene_->show();
    return stage_->card;
  }
  ui::Scene& scene() { return *scene_; }

  tv::test::TempHome home;
  tv::test::FakeEngine engine;

private:
  std::unique_ptr<Stage> stage_;
  std::unique_ptr<ui::Scene> scene_;
};

}  // namespace tv::test::card
