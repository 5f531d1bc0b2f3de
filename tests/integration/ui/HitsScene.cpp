// The hits scenes' store, service and lookups.
#include "HitsScene.hpp"

#include "RunTask.hpp"
#include "models/DateFmt.hpp"
#include "platform/NumText.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "views/hits/model/HitPairs.hpp"

namespace tv::test::hits {

// Listens on port 0, which lets the system choose a free port, and reads the chosen one back from
// the server's address. The handler has no path of its own, so it receives requests for any path.
// It keeps a plain pointer to this object, which must therefore stay in place while the server
// runs.
SharedHitsService::SharedHitsService() {
  server_ = soup_server_new(nullptr, nullptr);
  soup_server_add_handler(server_, nullptr, &SharedHitsService::handle, this, nullptr);
  GError* err = nullptr;
  soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &err);
  g_clear_error(&err);
  GSList* uris = soup_server_get_uris(server_);
  if (uris) port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
}

// Held requests are answered first, which also drops the references taken on them, before the
// server is disconnected and freed.
SharedHitsService::~SharedHitsService() {
  release();
  soup_server_disconnect(server_);
  g_object_unref(server_);
}

std::string SharedHitsService::base() const { return "http://127.0.0.1:" + num::toText(static_cast<std::int64_t>(port_)); }

// Ends the hold and answers what has waited. The answers are built now, so a change made to the
// hits during the hold is what the client receives. The list is moved out and cleared first, so a
// later hold counts from zero.
void SharedHitsService::release() {
  holding_ = false;
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (SoupServerMessage* msg : waiting) {
    answer(msg);
    soup_server_message_unpause(msg);
    g_object_unref(msg);
  }
}

void SharedHitsService::handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer self) {
  auto* me = static_cast<SharedHitsService*>(self);
  // Anything but a GET of the hits path gets an empty 200 and is not counted, so the fetch count
  // covers reads of the shared hits alone.
  if (std::string(soup_server_message_get_method(msg)) != "GET" || std::string(path) != "/v1/hits") {
    soup_server_message_set_status(msg, 200, nullptr);
    return;
  }
  ++me->fetches_;
  if (me->holding_) {
    // The extra reference keeps the message alive after this handler returns, and the pause keeps
    // the server from sending it unanswered. release() undoes both.
    g_object_ref(msg);
    soup_server_message_pause(msg);
    me->waiting_.push_back(msg);
    return;
  }
  me->answer(msg);
}

void SharedHitsService::answer(SoupServerMessage* msg) {
  std::string text = nlohmann::json({{"hits", hits}}).dump();
  soup_server_message_set_status(msg, 200, nullptr);
  // The text is a local variable, so the server has to copy it. The response may be sent after
  // this function has returned.
  soup_server_message_set_response(msg, "application/json", SOUP_MEMORY_COPY, text.data(), text.size());
}

// Gives the date that lies the offset in days from today, as ISO text. Starting at noon, a day of
// 23 or 25 hours shifts the time to 13:00 or 11:00, which is still the same date.
std::string day(int offset) {
  // From today's noon, so a change of daylight saving time never moves the day.
  Date noon = DateFmt::iso.parse(DateFmt::today()).value_or(dateNow()) + 12 * 3600.0;
  return DateFmt::iso.format(noon + offset * 86400.0);
}

// Cuts day and month out of the ISO text: "2031-04-09" gives "09.04".
std::string dayMonth(int offset) {
  std::string d = day(offset);
  return d.substr(8, 2) + "." + d.substr(5, 2);
}

// Builds an available hit. The key joins date, route and flight, as in "2031-04-09-OSL-JFK-SK909",
// but not the cabin, so two specs that differ only in cabin share a key. The found time is counted
// back in seconds from now, and search id -1 marks a shared hit.
Match hitOf(const HitSpec& s) {
  Match m;
  m.searchId = s.searchId;
  m.route = s.route;
  m.key = day(s.dayOffset) + "-" + s.route + "-" + s.flight;
  m.fromCity = s.fromCity;
  m.toCity = s.toCity;
  m.depart = dayMonth(s.dayOffset) + " " + s.departTime;
  m.arrive = dayMonth(s.dayOffset + s.arriveDayShift) + " " + s.arriveTime;
  m.stopsText = s.stops;
  m.flight = s.flight;
  m.durationMinutes = s.minutes;
  m.cabin = s.cabin;
  m.seats = s.seats;
  m.points = s.points;
  m.travelDate = day(s.dayOffset);
  m.bookingURL = s.bookingURL;
  m.foundAt = dateNow() - s.foundAgo;
  m.isCommunity = s.searchId == -1;
  return m;
}

// A sold-out record differs from a hit: its key ends in ":soldout", its route text also holds the
// date and flight, as in "OSL-JFK 2031-04-09 · SK911", and the cities, times and points are left
// at their defaults.
Match soldOutOf(std::int64_t searchId, const std::string& route, int dayOffset, const std::string& flight,
                const std::string& cabins, double foundAgo) {
  Match m;
  m.searchId = searchId;
  const std::string fareKey = day(dayOffset) + "-" + route + "-" + flight;
  m.key = fareKey + ":soldout";
  m.route = route + " " + day(dayOffset) + " · " + flight;
  m.cabin = cabins;
  m.travelDate = fareKey.substr(0, 10);
  m.soldOut = true;
  m.foundAt = dateNow() - foundAgo;
  return m;
}

void record(const Match& m) { Database::shared().recordMatch(m); }

std::int64_t addWatcher(const std::string& name, const std::string& origin, const std::string& destination,
                        bool roundTrip, bool enabled) {
  Search s;
  s.name = name;
  s.origin = origin;
  s.destination = destination;
  s.cabins = {"business", "economy", "premeco"};
  s.dateFrom = day(0);
  s.dateTo = day(90);
  if (roundTrip) {
    s.returnDateFrom = day(1);
    s.returnDateTo = day(120);
  }
  // Gives 0 when the store did not add the watcher. The toggle below relies on a new watcher being
  // switched on, so one call pauses it.
  const std::int64_t id = Database::shared().addSearch(s).value_or(0);
  if (!enabled) Database::shared().toggleSearch(id);
  return id;
}

namespace {

// Starts at -1 so that a query that yields no row is not mistaken for an empty table.
std::int64_t countOf(const char* sql) {
  std::int64_t n = -1;
  Database::shared().query(sql, {}, [&](const SqlRow& row) { n = row.int64(0); });
  return n;
}

}  // namespace

std::int64_t storedHits() { return countOf("SELECT COUNT(*) FROM matches"); }
std::int64_t seenRows() { return countOf("SELECT COUNT(*) FROM seen"); }

// Builds one entry in the form the service sends it. The flight is fixed, so two entries with the
// same day and route share a key; arrival is always on the day after departure.
nlohmann::json sharedHit(const std::string& route, const std::string& fromCity, const std::string& toCity,
                         int dayOffset, const std::string& cabin, double foundAgo, std::int64_t points) {
  return {{"key", day(dayOffset) + "-" + route + "-SK973"},
          {"cabin", cabin},
          {"route", route},
          {"fromCity", fromCity},
          {"toCity", toCity},
          {"depart", dayMonth(dayOffset) + " 07:45"},
          {"arrive", dayMonth(dayOffset + 1) + " 06:10"},
          {"stopsText", "1 stopp"},
          {"flight", "SK973"},
          {"durationMin", 985},
          {"seats", 2},
          {"points", points},
          {"travelDate", day(dayOffset)},
          {"bookingUrl", ""},
          {"foundAt", dateNow() - foundAgo}};
}

void HitsSceneTest::SetUp() {
  ui::SceneTest::SetUp();
  home = std::make_unique<TempHome>();
  // The temporary home exists before the shared objects are dropped, so those built afterwards
  // find it in place. The settings come last because they have to go into the new store.
  Database::resetShared();
  AppState::resetShared();
  Database::shared().set("native_notify", "0");
  Database::shared().set("community_url", service.base());
}

void HitsSceneTest::TearDown() {
  // Let a refresh that a page left behind end before the store goes.
  ui::spin(std::chrono::milliseconds(50));
  Database::resetShared();
  AppState::resetShared();
  // The home goes last, after the shared store that was used with it has been reset.
  home.reset();
}

// Fills the store with eight hits and four watchers. The order, ages, days and prices are chosen
// so that the journey orders differ, and the tests count on them; changing a value here can change
// expected orders and counts.
Seeded HitsSceneTest::seed() {
  Seeded s;
  const std::string link = "https://www.flysas.com/no-no/book/flights?search=RT_OSL-JFK";
  s.usa = addWatcher("USA-tur", "OSL", "JFK,EWR", true);
  s.bangkok = addWatcher("", "OSL", "BKK", false);
  s.copenhagen = addWatcher("København", "OSL", "CPH", true);
  // This watcher is paused and no hit below carries its id, which lets a test choose a watcher
  // without hits.
  s.tokyo = addWatcher("Tokyo", "OSL", "NRT", true, false);
  // Oldest first: the store lists the newest id first, as a day of passes would have left it.
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = s.usa; h.route = "JFK-OSL"; h.fromCity = "New York"; h.toCity = "Oslo"; h.points = 80000;
    h.dayOffset = 40; h.foundAgo = 2 * 86400.0; h.flight = "SK910"; h.departTime = "17:40"; h.arriveTime = "07:30";
    h.arriveDayShift = 1; h.minutes = 470; h.bookingURL = link;
  })));
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = s.copenhagen; h.route = "CPH-OSL"; h.fromCity = "København"; h.toCity = "Oslo"; h.cabin = "economy";
    h.seats = 3; h.points = 10000; h.dayOffset = 14; h.foundAgo = 26 * 3600.0; h.flight = "SK1467";
    h.departTime = "08:00"; h.arriveTime = "09:10"; h.minutes = 70;
  })));
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = s.bangkok; h.route = "CPH-BKK"; h.fromCity = "København"; h.toCity = "Bangkok"; h.cabin = "premeco";
    h.points = 55000; h.dayOffset = 60; h.foundAgo = 8 * 3600.0; h.flight = "SK971"; h.departTime = "21:55";
    h.arriveTime = "14:45"; h.arriveDayShift = 1; h.minutes = 650; h.stops = "1 stopp";
  })));
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = -1; h.route = "CPH-NRT"; h.fromCity = "København"; h.toCity = "Tokyo"; h.points = 75000;
    h.dayOffset = 50; h.foundAgo = 4 * 3600.0; h.flight = "SK983"; h.departTime = "15:40"; h.arriveTime = "10:40";
    h.arriveDayShift = 1; h.minutes = 720;
  })));
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = s.copenhagen; h.route = "OSL-CPH"; h.fromCity = "Oslo"; h.toCity = "København"; h.cabin = "economy";
    h.seats = 4; h.points = 10000; h.dayOffset = 10; h.foundAgo = 5 * 3600.0; h.flight = "SK1466";
    h.departTime = "07:00"; h.arriveTime = "08:10"; h.minutes = 70;
  })));
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = s.usa; h.route = "OSL-EWR"; h.fromCity = "Oslo"; h.toCity = "Newark"; h.cabin = "economy";
    h.seats = 1; h.points = 35000; h.dayOffset = 32; h.foundAgo = 3 * 3600.0; h.flight = "SK915";
    h.departTime = "16:35"; h.arriveTime = "18:50"; h.minutes = 495;
  })));
  record(soldOutOf(s.usa, "OSL-JFK", 35, "SK911", "business", 20 * 60.0));
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = s.usa; h.route = "OSL-JFK"; h.fromCity = "Oslo"; h.toCity = "New York"; h.points = 70000;
    h.dayOffset = 30; h.foundAgo = 30 * 60.0; h.flight = "SK909"; h.departTime = "14:05"; h.arriveTime = "16:30";
    h.minutes = 505; h.bookingURL = link;
  })));
  // This only sets what the service will answer. The app has the hit after loadState, so a test
  // can still replace it between the two calls.
  service.hits = {sharedHit("CPH-BKK", "København", "Bangkok", 62, "business", 2 * 3600.0, 65000)};

  using HitsPage::pairKey;
  // The ids come from the page's own key function, so the tests need not spell out its format.
  s.newYork = pairKey({"OSL", "JFK"});
  s.bangkokId = pairKey({"CPH", "BKK"});
  s.copenhagenId = pairKey({"OSL", "CPH"});
  s.tokyoId = pairKey({"CPH", "NRT"});
  return s;
}

ShownPage::ShownPage(const std::string& name, int width, int height)
    : page(AppState::shared()), scene(name, width, height) {
  // The page is in the window before the window is shown, so it appears with it and starts its
  // refresh at once.
  scene.setContent(page);
  scene.show();
}

// Page and scene live in one heap object, so the references a test takes from it hold until the
// returned pointer is dropped.
std::unique_ptr<ShownPage> HitsSceneTest::showPage(const std::string& name, int width, int height) {
  return std::make_unique<ShownPage>(name, width, height);
}

// Reads the store first and then runs the fetch of the shared hits as a task, so a test can check
// both straight after the call.
void HitsSceneTest::loadState() {
  AppState::shared().reload();
  runTask(AppState::shared().refreshCommunity());
}

// Returns the first label whose whole text matches, or null. The pointer belongs to the widget
// tree and is valid only while that label exists.
Gtk::Label* findLabel(Gtk::Widget& root, const std::string& text) {
  for (Gtk::Label* l : findAll<Gtk::Label>(root))
    if (l->get_text().raw() == text) return l;
  return nullptr;
}

Gtk::Button* findButton(Gtk::Widget& root, const std::string& label) {
  for (Gtk::Button* b : findAll<Gtk::Button>(root)) {
    if (b->get_label().raw() == label) return b;
    // A button with a child of its own has no label property to compare, so the labels inside it
    // are searched too.
    if (findLabel(*b, label)) return b;
  }
  return nullptr;
}

}  // namespace tv::test::hits
