// The settings page against a real store, the test session's keyring and its notification
// recorder: the switches and the picker write their keys (and a sync none), "Test varsel" posts
// only while notifications are on, the login check follows the status and the worker, and the
// stored account is seeded after the launch read, saved, and kept as typed when the keyring fails.
#include <algorithm>

#include <gtkmm/adjustment.h>

#include "StateWorker.hpp"
#include "NotifyRecording.hpp"
#include "PagesFakes.hpp"
#include "PrivateKeyring.hpp"
#include "RunTask.hpp"
#include "models/TLLog.hpp"
#include "store/Settings.hpp"
#include "ui/Harness.hpp"
#include "views/settings/SettingsView.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;
using tv::SASLoginStatus;
using tv::AccountRows::Phase;

namespace {

const std::string kDots(tv::AccountRows::kPasswordPlaceholder);

// The application's launch read as a scene stages it: held until the test lets it go, then a real
// read of the keyring.
tv::Task<void> heldRead(std::shared_ptr<tv::OneShot<bool>> gate) {
  co_await *gate;
  auto read = tv::Keychain::refresh();
  co_await std::move(read);
}

tv::Task<void> failedRead() {
  throw std::runtime_error("keyring gone");
  co_return;
}

tv::Task<void> pass(tv::Worker* w) { co_await w->pollOnce(); }

struct Settings {
  tv::test::PrivateKeyring keyring;
  tv::test::PageStore store;
  tv::test::FakeLogin login;
  tv::test::StateWorker worker;
  std::shared_ptr<tv::OneShot<bool>> gate = tv::OneShot<bool>::make();
  std::unique_ptr<tv::ui::SettingsView> view;

  void make(tv::ui::AccountReadWait read) {
    view = std::make_unique<tv::ui::SettingsView>(store.state(), worker, login, std::move(read));
  }
  void makeHeld() {
    auto g = gate;
    make([g] { return heldRead(g); });
  }
  tv::ui::AutoLoginRows& rows() { return view->autoLogin(); }
  std::vector<tv::test::PrivateKeyring::Item> accounts() { return keyring.itemsOf(tv::Keychain::accountService); }
  ~Settings() { view.reset(); }
};

// A switch changes once its slide has run: click it and wait for the change.
void flip(tv::ui::SwitchRow& row) {
  const bool was = row.toggle().get_active();
  ui::click(row.toggle());
  EXPECT_TRUE(ui::waitFor([&] { return row.toggle().get_active() != was; })) << row.title().get_text();
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

class SettingsScene : public ui::SceneTest {};

TEST_F(SettingsScene, SwitchesAndPickerWriteTheirKeysAndASyncWritesNone) {
  ui::Scene scene("settings", 720, 1000);
  Settings s;
  ASSERT_TRUE(s.keyring.ready());
  tv::test::NotifyLog notes;
  tv::test::useSceneNotifier();
  auto& db = s.store.db();
  db.set("notify_soldout", "abc");
  db.set("poll_interval_min", "15");
  s.store.state();  // reads the interval now
  s.make(nullptr);
  scene.setContent(*s.view);
  scene.show();

  EXPECT_TRUE(s.view->notifyRow().toggle().get_active()) << "native_notify missing is on";
  EXPECT_EQ(s.view->notifyRow().title().get_text(), "Skrivebordsvarsler ved nye treff");
  EXPECT_FALSE(s.view->soldOutRow().toggle().get_active()) << "any text but 1 is off";
  EXPECT_TRUE(s.view->shareRow().toggle().get_active()) << "share_hits missing is on";
  EXPECT_EQ(s.view->intervalPicker().selected(), std::nullopt) << "15 is none of the segments";
  EXPECT_LE(ui::screenBounds(s.view->column()).width, 620);
  // The segments span the picker's fixed width, their labels' padding included.
  const ui::Rect first = ui::screenBounds(s.view->intervalPicker().segment(0));
  const ui::Rect last = ui::screenBounds(s.view->intervalPicker().segment(2));
  EXPECT_EQ(last.x + last.width - first.x, tv::SettingsPage::kPickerWidth);
  // Each row's parts sit 16 points in from the card's edges.
  const ui::Rect card = ui::screenBounds(*s.view->notifyRow().get_parent());
  EXPECT_EQ(ui::screenBounds(s.view->notifyRow().title()).x - card.x, 16);
  const ui::Rect sw = ui::screenBounds(s.view->notifyRow().toggle());
  EXPECT_EQ(card.x + card.width - (sw.x + sw.width), 16);
  // Syncs from every source the page follows write nothing.
  s.login.setStatus(SASLoginStatus::loggedIn(tv::dateNow()));
  s.store.state().setNotifyOn(true);
  ui::settle(*s.view);
  EXPECT_EQ(db.get("native_notify"), std::nullopt);
  EXPECT_EQ(db.get("notify_soldout"), "abc");
  EXPECT_EQ(db.get("share_hits"), std::nullopt);
  EXPECT_EQ(db.get("poll_interval_min"), "15");
  EXPECT_EQ(db.get("auto_login"), std::nullopt);
  scene.shoot("top");

  // Notifications off: the state and the key; the test notice posts nothing.
  flip(s.view->notifyRow());
  EXPECT_FALSE(s.store.state().notifyOn());
  EXPECT_EQ(db.get("native_notify"), "0");
  ui::click(s.view->testButton());
  flip(s.view->notifyRow());
  EXPECT_TRUE(s.store.state().notifyOn());
  EXPECT_EQ(db.get("native_notify"), "1");
  ui::click(s.view->testButton());
  ASSERT_TRUE(notes.waitForCount(1));
  auto got = notes.settle();
  ASSERT_EQ(got.size(), 1u) << "only the notice posted while notifications were on";
  EXPECT_EQ(got[0].summary, "✈️ Tarvolind");
  EXPECT_EQ(got[0].body, "Slik ser et varsel ut når en saver-plass dukker opp.");

  flip(s.view->soldOutRow());
  EXPECT_EQ(db.get("notify_soldout"), "1");
  EXPECT_TRUE(s.view->soldOutRow().toggle().get_active());

  // Sharing off empties the shared hits once its refresh has run.
  flip(s.view->shareRow());
  EXPECT_EQ(db.get("share_hits"), "0");
  EXPECT_TRUE(ui::waitFor([&] { return s.store.state().communityHits().empty(); }));
  EXPECT_FALSE(s.view->shareRow().toggle().get_active());

  // The picker: a choice sets the state and writes the minutes locale-free.
  ui::click(s.view->intervalPicker().segment(2));
  EXPECT_EQ(s.store.state().pollIntervalMin(), 30.0);
  EXPECT_EQ(db.get("poll_interval_min"), "30.0");
  EXPECT_EQ(s.view->intervalPicker().selected(), 2u);
  ui::click(s.view->intervalPicker().segment(0));
  EXPECT_EQ(db.get("poll_interval_min"), "5.0");
  ui::click(s.view->intervalPicker().segment(0));
  EXPECT_EQ(s.view->intervalPicker().selected(), 0u) << "a click on the selected segment keeps it";
  ui::click(s.view->intervalPicker().segment(1));
  EXPECT_EQ(db.get("poll_interval_min"), "10.0");
  EXPECT_EQ(s.view->intervalPicker().selected(), 1u);
  // Another value from elsewhere leaves no segment selected.
  s.store.state().setPollIntervalMin(15);
  ui::settle(*s.view);
  EXPECT_EQ(s.view->intervalPicker().selected(), std::nullopt);
  EXPECT_EQ(db.get("poll_interval_min"), "10.0");
  s.view->get_vadjustment()->set_value(s.view->get_vadjustment()->get_upper());
  ui::settle(*s.view);
  scene.shoot("bottom");
}

TEST_F(SettingsScene, LoginCheckFollowsTheStatusAndTheWorker) {
  ui::Scene scene("settings", 720, 700);
  Settings s;
  s.make(nullptr);
  scene.setContent(*s.view);
  scene.show();
  auto& check = s.view->checkLoginButton();
  EXPECT_TRUE(check.get_sensitive());
  ui::click(s.view->openLoginButton());
  EXPECT_EQ(s.login.openCalls, 1);
  s.login.setWindowOpen(false);

  ui::click(check);
  EXPECT_EQ(s.login.verifyCalls, 1);
  ui::settle(*s.view);
  EXPECT_FALSE(check.get_sensitive()) << "disabled while checking";
  EXPECT_TRUE(s.view->loginPill().spinner().get_visible());
  ui::click(check);
  EXPECT_EQ(s.login.verifyCalls, 1) << "a disabled button starts no check";
  scene.shoot("checking");
  s.login.finishCheck(SASLoginStatus::loggedIn(tv::dateNow()));
  ui::settle(*s.view);
  EXPECT_TRUE(check.get_sensitive());
  EXPECT_EQ(s.view->loginPill().label().get_text().raw().rfind("Innlogget hos SAS · ", 0), 0u);

  // A running pass disables it too.
  tv::Search w;
  w.origin = "OSL";
  w.destination = "JFK";
  w.dateFrom = w.dateTo = "2030-04-01";
  s.store.db().addSearch(w);
  tv::test::HeldEngine engine;
  auto running = tv::spawn("pass", pass(&s.worker));
  ASSERT_TRUE(ui::waitFor([&] { return s.worker.isRunning(); }));
  ui::settle(*s.view);
  EXPECT_FALSE(check.get_sensitive());
  engine.release();
  ASSERT_TRUE(ui::waitFor([&] { return !running.running(); }, 10s));
  ui::settle(*s.view);
  EXPECT_TRUE(check.get_sensitive());
}

TEST_F(SettingsScene, WithoutAnAccount) {
  ui::Scene scene("settings", 720, 700);
  Settings s;
  ASSERT_TRUE(s.keyring.ready());
  s.makeHeld();
  scene.setContent(*s.view);
  scene.show();
  auto& rows = s.rows();

  // "auto_login" missing: the switch is off and only its row shows.
  EXPECT_FALSE(rows.switchRow().toggle().get_active());
  EXPECT_FALSE(rows.fieldsRow().get_visible());
  EXPECT_EQ(rows.switchRow().description().get_text(),
            "SAS logger deg ut etter ca. ett døgn. Detaljene lagres kun i systemets nøkkelring på denne maskinen.");
  flip(rows.switchRow());
  EXPECT_EQ(s.store.db().get("auto_login"), "1");
  ASSERT_TRUE(rows.fieldsRow().get_visible());
  // Until the launch read has finished the fields wait, empty.
  EXPECT_EQ(rows.phase(), Phase::awaitingRead);
  EXPECT_FALSE(rows.userField().get_sensitive());
  EXPECT_FALSE(rows.passwordField().get_sensitive());
  EXPECT_FALSE(rows.saveButton().get_sensitive());
  EXPECT_EQ(rows.userField().get_text(), "");
  s.gate->resolve(true);
  ASSERT_TRUE(ui::waitFor([&] { return rows.phase() == Phase::ready; }));
  EXPECT_TRUE(rows.userField().get_sensitive());
  EXPECT_EQ(rows.userField().get_text(), "");
  EXPECT_EQ(rows.passwordField().get_text(), "");
  EXPECT_EQ(rows.userField().get_placeholder_text(), "EuroBonus-nummer eller e-post");
  EXPECT_EQ(rows.passwordField().property_placeholder_text().get_value(), "Passord");
  EXPECT_FALSE(rows.saveButton().get_sensitive());
  EXPECT_FALSE(rows.confirmation().get_visible());

  ui::click(rows.userField());
  ui::type("  EB123456  ");
  EXPECT_FALSE(rows.saveButton().get_sensitive()) << "no password yet";
  ui::click(rows.passwordField());
  ui::type("hemmelig-å");
  EXPECT_TRUE(rows.saveButton().get_sensitive());
  ui::settle(*s.view);
  scene.shoot("typed");

  // The write holds the fields; the rest runs once it has finished.
  std::vector<bool> heldDuringWrite;
  auto watch = rows.userField().property_sensitive().signal_changed().connect(
      [&] { heldDuringWrite.push_back(!rows.userField().get_sensitive() && !rows.saveButton().get_sensitive()); });
  ui::click(rows.saveButton());
  ASSERT_TRUE(ui::waitFor([&] { return rows.phase() == Phase::ready; }));
  watch.disconnect();
  EXPECT_EQ(heldDuringWrite, (std::vector<bool>{true, false}));
  auto items = s.accounts();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].attributes["account"], "EB123456");
  EXPECT_EQ(items[0].secret, "hemmelig-å");
  EXPECT_EQ(rows.userField().get_text(), "  EB123456  ") << "the field keeps what was typed";
  EXPECT_EQ(rows.passwordField().get_text().raw(), kDots);
  EXPECT_FALSE(rows.fields().edited) << "the reset is no edit";
  EXPECT_FALSE(rows.saveButton().get_sensitive());
  EXPECT_TRUE(rows.confirmation().get_visible());
  EXPECT_EQ(rows.confirmation().get_text(), "Detaljer lagret i nøkkelringen ✓");
  ui::settle(*s.view);
  scene.shoot("saved");
  ui::useDark(true);
  scene.shoot("saved-dark");
}

TEST_F(SettingsScene, WithAnAccount) {
  ui::Scene scene("settings", 720, 700);
  Settings s;
  ASSERT_TRUE(s.keyring.ready());
  s.keyring.addItem({{"service", tv::Keychain::accountService}, {"account", "EB7"}}, "fra før");
  s.store.db().set("auto_login", "1");
  s.makeHeld();
  scene.setContent(*s.view);
  scene.show();
  auto& rows = s.rows();
  EXPECT_TRUE(rows.switchRow().toggle().get_active());
  EXPECT_EQ(rows.userField().get_text(), "") << "nothing before the launch read";
  EXPECT_FALSE(rows.confirmation().get_visible());
  EXPECT_FALSE(rows.userField().get_sensitive());
  scene.shoot("account-waiting");

  s.gate->resolve(true);
  ASSERT_TRUE(ui::waitFor([&] { return rows.phase() == Phase::ready; }));
  EXPECT_EQ(rows.userField().get_text(), "EB7");
  EXPECT_EQ(rows.passwordField().get_text().raw(), kDots) << "the placeholder, never the stored password";
  EXPECT_FALSE(rows.fields().edited);
  EXPECT_FALSE(rows.saveButton().get_sensitive());
  EXPECT_TRUE(rows.confirmation().get_visible());
  ui::settle(*s.view);
  scene.shoot("account");

  // Only the user changes: the stored password goes with the new user, one account remains.
  ui::click(rows.userField());
  ui::press("ctrl+a");
  ui::type("EB8");
  EXPECT_TRUE(rows.fields().edited);
  EXPECT_FALSE(rows.confirmation().get_visible());
  EXPECT_TRUE(rows.saveButton().get_sensitive());
  ui::click(rows.saveButton());
  ASSERT_TRUE(ui::waitFor([&] { return rows.phase() == Phase::ready; }));
  auto items = s.accounts();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].attributes["account"], "EB8");
  EXPECT_EQ(items[0].secret, "fra før");
  EXPECT_TRUE(rows.confirmation().get_visible());

  // Emptying the password keeps "Lagre" disabled.
  ui::click(rows.passwordField());
  ui::press("ctrl+a");
  ui::press("BackSpace");
  EXPECT_EQ(rows.passwordField().get_text(), "");
  EXPECT_FALSE(rows.saveButton().get_sensitive());
  EXPECT_FALSE(rows.confirmation().get_visible());

  // Off hides the rows, writes "0" and keeps the account; on shows the same texts again.
  flip(rows.switchRow());
  EXPECT_EQ(s.store.db().get("auto_login"), "0");
  EXPECT_FALSE(rows.fieldsRow().get_visible());
  EXPECT_FALSE(rows.confirmation().get_visible());
  EXPECT_EQ(s.accounts().size(), 1u);
  flip(rows.switchRow());
  EXPECT_EQ(s.store.db().get("auto_login"), "1");
  EXPECT_EQ(rows.userField().get_text(), "EB8");
  EXPECT_EQ(rows.passwordField().get_text(), "");
  EXPECT_TRUE(rows.fields().edited);
}

// The keyring cannot be written (its collection is locked and the unlock prompt is refused): the
// fields keep the typing, "Lagre" stays enabled, no line confirms, and the log has one line.
TEST_F(SettingsScene, FailedSaveKeepsWhatWasTyped) {
  ui::Scene scene("settings", 720, 700);
  Settings s;
  ASSERT_TRUE(s.keyring.ready());
  ASSERT_TRUE(tv::test::runTask(tv::Keychain::save("EB1", "gammelt")));
  tv::Keychain::forgetCopyForTesting();
  s.store.db().set("auto_login", "1");
  s.makeHeld();
  scene.setContent(*s.view);
  scene.show();
  s.gate->resolve(true);
  auto& rows = s.rows();
  ASSERT_TRUE(ui::waitFor([&] { return rows.phase() == Phase::ready; }));
  EXPECT_EQ(rows.userField().get_text(), "EB1");

  ui::click(rows.passwordField());
  ui::press("ctrl+a");
  ui::type("nytt-passord");
  s.keyring.lock();
  ui::click(rows.saveButton());
  ASSERT_TRUE(ui::waitFor([&] { return rows.phase() == Phase::ready; }, 15s));
  EXPECT_EQ(rows.userField().get_text(), "EB1");
  EXPECT_EQ(rows.passwordField().get_text(), "nytt-passord");
  EXPECT_TRUE(rows.fields().edited);
  EXPECT_TRUE(rows.saveButton().get_sensitive()) << "the save can be pressed again";
  EXPECT_FALSE(rows.confirmation().get_visible()) << "nothing claims the account was stored";
  EXPECT_EQ(tv::Keychain::load(), (tv::Keychain::Account{"EB1", "gammelt"}));
  std::string log = tv::test::readFile(tv::TLLog::path());
  EXPECT_EQ(count(log, std::string(tv::AccountRows::kSaveFailedLog)), 1u) << log;
  EXPECT_EQ(log.find("nytt-passord"), std::string::npos) << "no secret in the log";
  ui::settle(*s.view);
  scene.shoot("save-failed");

  s.keyring.unlock();
  auto items = s.accounts();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].secret, "gammelt");
}

TEST_F(SettingsScene, AFailedLaunchReadSeedsFromTheCopy) {
  ui::Scene scene("settings", 720, 700);
  Settings s;
  ASSERT_TRUE(s.keyring.ready());
  ASSERT_TRUE(tv::test::runTask(tv::Keychain::save("EB3", "pw")));  // the copy holds the account
  s.store.db().set("auto_login", "1");
  s.make([] { return failedRead(); });
  scene.setContent(*s.view);
  scene.show();
  auto& rows = s.rows();
  ASSERT_TRUE(ui::waitFor([&] { return rows.phase() == Phase::ready; }));
  EXPECT_EQ(rows.userField().get_text(), "EB3");
  EXPECT_EQ(rows.passwordField().get_text().raw(), kDots);
  EXPECT_TRUE(rows.confirmation().get_visible());
}

// The page goes while the keyring writes: the write still ends, stored, and nothing touches the
// page afterwards.
TEST_F(SettingsScene, LeavingThePageDuringTheWrite) {
  ui::Scene scene("settings", 720, 700);
  Settings s;
  ASSERT_TRUE(s.keyring.ready());
  s.store.db().set("auto_login", "1");
  s.make(nullptr);
  scene.setContent(*s.view);
  scene.show();
  auto& rows = s.rows();
  ui::click(rows.userField());
  ui::type("EB5");
  ui::click(rows.passwordField());
  ui::type("pw5");
  // Pressed through the button's signal: a real click spins the loop, which could let the write end
  // before the page goes.
  g_signal_emit_by_name(rows.saveButton().gobj(), "clicked");
  ASSERT_EQ(rows.phase(), Phase::saving);
  scene.window().unset_child();
  s.view.reset();
  ASSERT_TRUE(ui::waitFor([&] { return s.accounts().size() == 1; }));
  EXPECT_EQ(s.accounts()[0].attributes["account"], "EB5");
  ui::spin(200ms);
}
