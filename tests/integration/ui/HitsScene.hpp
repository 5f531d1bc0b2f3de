// What the hits scenes share: a fresh store in a temporary data folder with watchers and hits of
// every kind, a stand-in for the shared-hits service that can keep its answer back, and lookups of
// widgets by their text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/widget.h>
#include <libsoup/soup.h>
#include <nlohmann/json.hpp>

#include "TempHome.hpp"
#include "models/Records.hpp"
#include "ui/Harness.hpp"
#include "views/hits/HitsPageView.hpp"
#include "views/hits/model/HitPairs.hpp"

namespace tv::test::hits {

// The shared-hits service on 127.0.0.1: answers the fetch with `hits`, or, while held, keeps every
// fetch waiting until release().
class SharedHitsService {
public:
  SharedHitsService();
  ~SharedHitsService();
  SharedHitsService(const SharedHitsService&) = delete;

  std::string base() const;
  nlohmann::json hits = nlohmann::json::array();
  void hold() { holding_ = true; }
  // Answers the waiting fetches and stops holding.
  void release();
  int fetches() const { return fetches_; }
  std::size_t waiting() const { return waiting_.size(); }

private:
  static void handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer self);
  void answer(SoupServerMessage* msg);

  SoupServer* server_ = nullptr;
  int port_ = 0;
  bool holding_ = false;
  int fetches_ = 0;
  std::vector<SoupServerMessage*> waiting_;
};

// The day `offset` days from today, "yyyy-MM-dd", and its display form "dd.MM".
std::string day(int offset);
std::string dayMonth(int offset);

// An available hit as the worker records it.
struct HitSpec {
  std::int64_t searchId = 0;
  std::string route;  // "OSL-JFK"
  std::string fromCity, toCity;
  std::string cabin = "business";
  std::int64_t seats = 2;
  std::int64_t points = 50000;
  int dayOffset = 30;
  double foundAgo = 600;  // seconds before now
  std::string flight = "SK909";
  std::string departTime = "14:05";
  std::string arriveTime = "19:30";
  int arriveDayShift = 0;
  std::int64_t minutes = 565;
  std::string stops = "direkte";
  std::string bookingURL;
};
// A spec with the defaults above, changed by `set` ("spec([&](HitSpec& h) { h.route = ...; })").
template <class F>
HitSpec spec(F set) {
  HitSpec h;
  set(h);
  return h;
}
Match hitOf(const HitSpec& s);
// A sold-out record of the fare `route` on `dayOffset` with flight `flight`, as the worker stores it.
Match soldOutOf(std::int64_t searchId, const std::string& route, int dayOffset, const std::string& flight,
                const std::string& cabins, double foundAgo);
void record(const Match& m);
std::int64_t addWatcher(const std::string& name, const std::string& origin, const std::string& destination,
                        bool roundTrip, bool enabled = true);
// Rows of the store's `matches` and `seen` tables.
std::int64_t storedHits();
std::int64_t seenRows();

// A shared hit as the service sends it.
nlohmann::json sharedHit(const std::string& route, const std::string& fromCity, const std::string& toCity,
                         int dayOffset, const std::string& cabin, double foundAgo, std::int64_t points);

// The watchers and hits most scenes start from: a round trip to New York with outbound, return
// and sold-out hits, a one-way watcher to Bangkok (looked up from the hub, CPH-BKK), a round trip
// to Copenhagen (whose CPH-OSL hit is the return), a paused watcher without hits, a stored shared
// hit, and one shared hit the service sends for the Bangkok watcher.
struct Seeded {
  std::int64_t usa = 0, bangkok = 0, copenhagen = 0, tokyo = 0;
  std::string newYork, bangkokId, copenhagenId, tokyoId;  // journey ids
};

// The hits page of the shared state, shown in a scene (the page outlives the scene's window).
struct ShownPage {
  ShownPage(const std::string& name, int width, int height);
  tv::ui::HitsPageView page;
  ui::Scene scene;
};

// The fixture: a scene test with a fresh store (notifications off, sharing pointed at the service)
// whose application state is read anew.
class HitsSceneTest : public ui::SceneTest {
protected:
  void SetUp() override;
  void TearDown() override;
  Seeded seed();
  // Reloads the state and fetches the shared hits once, as the application would have done.
  void loadState();
  std::unique_ptr<ShownPage> showPage(const std::string& name, int width, int height);

  std::unique_ptr<TempHome> home;
  SharedHitsService service;
};

// The first label / button under `root` (its popovers included) whose text is `text`.
Gtk::Label* findLabel(Gtk::Widget& root, const std::string& text);
Gtk::Button* findButton(Gtk::Widget& root, const std::string& label);
// Every widget under `root` of type W, in tree order.
template <class W>
std::vector<W*> findAll(Gtk::Widget& root) {
  std::vector<W*> out;
  if (auto* w = dynamic_cast<W*>(&root)) out.push_back(w);
  for (Gtk::Widget* c = root.get_first_child(); c; c = c->get_next_sibling()) {
    auto more = findAll<W>(*c);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace tv::test::hits
