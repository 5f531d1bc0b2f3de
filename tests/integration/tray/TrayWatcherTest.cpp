// The tray item and the watcher's comings and goings: restarts, late arrival, and the host flag.
#include "TrayFixture.hpp"

namespace tv::test {
namespace {

enum class Restart { newConnection, sameConnection };
void PrintTo(Restart r, std::ostream* os) { *os << (r == Restart::newConnection ? "new connection" : "same connection"); }

class TrayRestartTest : public TrayTest, public ::testing::WithParamInterface<Restart> {};

// A panel that restarts (a new process, or the name given up and taken back) gets the item again, and
// the flag drops while no watcher is there.
TEST_P(TrayRestartTest, RegistersAgainWhenTheWatcherComesBack) {
  FakeStatusWatcher watcher;
  watcher.start();
  startItem();
  ASSERT_TRUE(watcher.waitForRegistrations(1));
  ASSERT_TRUE(waitForHost(true));

  if (GetParam() == Restart::newConnection) {
    watcher.stop();
    ASSERT_TRUE(waitForHost(false));
    watcher.start();
  } else {
    watcher.releaseAndReown();
  }
  ASSERT_TRUE(watcher.waitForRegistrations(2));
  EXPECT_EQ(watcher.registrations()[1].service, item->serviceName());
  EXPECT_TRUE(waitForHost(true));
  EXPECT_EQ(hostChanges, (std::vector<bool>{true, false, true}));
}

INSTANTIATE_TEST_SUITE_P(Ways, TrayRestartTest, ::testing::Values(Restart::newConnection, Restart::sameConnection),
                         [](const auto& info) {
                           return std::string(info.param == Restart::newConnection ? "NewProcess" : "SameProcess");
                         });

TEST_F(TrayTest, WaitsForAWatcherThatComesLater) {
  startItem();
  spinFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(item->hostAvailable());
  EXPECT_FALSE(item->serviceName().empty()) << "the item is on the bus before any watcher";

  FakeStatusWatcher watcher;
  watcher.start();
  ASSERT_TRUE(watcher.waitForRegistrations(1));
  EXPECT_EQ(watcher.registrations()[0].service, item->serviceName());
  EXPECT_TRUE(waitForHost(true));
}

}  // namespace

void PrintTo(FakeStatusWatcher::HostNews n, std::ostream* os) {
  *os << (n == FakeStatusWatcher::HostNews::signals ? "watcher signals" : "PropertiesChanged");
}

namespace {

class TrayHostTest : public TrayTest, public ::testing::WithParamInterface<FakeStatusWatcher::HostNews> {};

// A watcher without a host takes the item but cannot show it; the flag follows the host however the
// watcher tells (its own signals, or only PropertiesChanged).
TEST_P(TrayHostTest, FlagFollowsTheHost) {
  FakeStatusWatcher watcher(false, GetParam());
  watcher.start();
  startItem();
  ASSERT_TRUE(watcher.waitForRegistrations(1));
  ASSERT_TRUE(spinUntil([&] { return watcher.hostReads() >= 1; }));
  spinFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(item->hostAvailable());

  watcher.setHost(true);
  EXPECT_TRUE(waitForHost(true));
  watcher.setHost(false);
  EXPECT_TRUE(waitForHost(false));
  watcher.setHost(true);
  EXPECT_TRUE(waitForHost(true));
  watcher.stop();
  EXPECT_TRUE(waitForHost(false));
  EXPECT_EQ(hostChanges, (std::vector<bool>{true, false, true, false}));
}

INSTANTIATE_TEST_SUITE_P(News, TrayHostTest,
                         ::testing::Values(FakeStatusWatcher::HostNews::signals,
                                           FakeStatusWatcher::HostNews::properties),
                         [](const auto& info) {
                           bool own = info.param == FakeStatusWatcher::HostNews::signals;
                           return std::string(own ? "WatcherSignals" : "PropertiesChanged");
                         });

// One host of several leaving: the watcher still reports a host, so the flag stays.
TEST_F(TrayTest, FlagStaysWhileAnotherHostRemains) {
  FakeStatusWatcher watcher;
  watcher.start();
  startItem();
  ASSERT_TRUE(waitForHost(true));
  int reads = watcher.hostReads();
  watcher.announceOneHostGone();
  ASSERT_TRUE(spinUntil([&] { return watcher.hostReads() > reads; })) << "the item asks the watcher again";
  spinFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(item->hostAvailable());
  EXPECT_EQ(hostChanges, (std::vector<bool>{true}));
}

// Host news counts only from the watcher itself: another program's look-alike signals change nothing.
TEST_F(TrayTest, HostSignalsFromAnotherPeerAreIgnored) {
  FakeStatusWatcher watcher(false);
  watcher.start();
  startItem();
  ASSERT_TRUE(watcher.waitForRegistrations(1));
  ASSERT_TRUE(spinUntil([&] { return watcher.hostReads() >= 1; }));

  GDBusConnection* other = newPeerConnection();
  ASSERT_TRUE(other);
  GVariantBuilder changed;
  g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&changed, "{sv}", "IsStatusNotifierHostRegistered", g_variant_new_boolean(TRUE));
  g_dbus_connection_emit_signal(other, nullptr, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                                "StatusNotifierHostRegistered", nullptr, nullptr);
  g_dbus_connection_emit_signal(other, nullptr, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties",
                                "PropertiesChanged",
                                g_variant_new("(sa{sv}as)", "org.kde.StatusNotifierWatcher", &changed, nullptr),
                                nullptr);
  g_dbus_connection_flush_sync(other, nullptr, nullptr);
  spinFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(item->hostAvailable());

  // The real watcher's word still counts.
  watcher.setHost(true);
  EXPECT_TRUE(waitForHost(true));
  g_dbus_connection_close_sync(other, nullptr, nullptr);
  g_object_unref(other);
}

}  // namespace
}  // namespace tv::test
