// The keychain against the test session's real keyring daemon, in a private collection per test.
#include <memory>

#include <gtest/gtest.h>

#include <gio/gio.h>
#include <libsecret/secret.h>

#include "PrivateKeyring.hpp"
#include "RunTask.hpp"
#include "TempHome.hpp"
#include "models/TLLog.hpp"
#include "support/Keychain.hpp"
#include "support/SecretItems.hpp"

namespace tv {
namespace {

using test::runTask;

// The strings are taken by value and the result goes out through a shared pointer, so both stay
// alive in the coroutine's frame while it is suspended, whatever has happened to the caller's
// temporaries by then.
Task<void> saveInto(std::string user, std::string password, std::shared_ptr<bool> out) {
  *out = co_await Keychain::save(user, password);
}

Task<void> refreshInto(std::shared_ptr<std::optional<Keychain::Account>> out) { *out = co_await Keychain::refresh(); }

Task<void> cookiesInto(std::shared_ptr<std::optional<std::string>> out) { *out = co_await Keychain::loadCookieData(); }

class KeychainTest : public ::testing::Test {
protected:
  // The copy Keychain holds belongs to the process, not to the fixture, so it is dropped both
  // before and after each test. Otherwise an account saved by one test would answer load() in the
  // next.
  void SetUp() override {
    ASSERT_TRUE(keyring.ready()) << "no keyring daemon on the session bus";
    Keychain::forgetCopyForTesting();
  }
  void TearDown() override { Keychain::forgetCopyForTesting(); }

  // Reads the keyring itself and not Keychain's copy, so a test can tell what was stored apart
  // from what load() remembers.
  std::vector<test::PrivateKeyring::Item> accountItems() { return keyring.itemsOf(Keychain::accountService); }

  test::PrivateKeyring keyring;
};

TEST_F(KeychainTest, NothingStoredAndNothingCopiedGivesNone) {
  EXPECT_EQ(runTask(Keychain::refresh()), std::nullopt);
  EXPECT_EQ(Keychain::load(), std::nullopt);
}

// The two saves differ in their account attribute, so the second item does not simply overwrite
// the first. A count of one means the save also removed the older item.
TEST_F(KeychainTest, SaveStoresOneItemAndANewUserNameReplacesIt) {
  ASSERT_TRUE(runTask(Keychain::save("EB123456", "første-passord")));
  ASSERT_TRUE(runTask(Keychain::save("kari@example.no", "andre")));

  auto items = accountItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].attributes["account"], "kari@example.no");
  EXPECT_EQ(items[0].secret, "andre");
  // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
  // inside the braces.
  EXPECT_EQ(Keychain::load(), (Keychain::Account{"kari@example.no", "andre"}));

  // A new process reads the same pair back from the keyring.
  Keychain::forgetCopyForTesting();
  EXPECT_EQ(runTask(Keychain::refresh()), (Keychain::Account{"kari@example.no", "andre"}));
}

TEST_F(KeychainTest, SavingTheSameUserAgainReplacesThePassword) {
  ASSERT_TRUE(runTask(Keychain::save("EB1", "gammelt")));
  ASSERT_TRUE(runTask(Keychain::save("EB1", "nytt")));
  auto items = accountItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].secret, "nytt");
}

// The copy may change only once the keyring has accepted the new item. If it changed earlier,
// load() would give EB2 here while the keyring still held EB1.
TEST_F(KeychainTest, FailedSaveKeepsTheStoredItemAndTheCopy) {
  ASSERT_TRUE(runTask(Keychain::save("EB1", "gammelt")));
  keyring.lock();
  EXPECT_FALSE(runTask(Keychain::save("EB2", "nytt")));
  EXPECT_EQ(Keychain::load(), (Keychain::Account{"EB1", "gammelt"}));

  // The secrets of a locked collection cannot be read, so it is opened again before the stored
  // item is compared.
  keyring.unlock();
  auto items = accountItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].attributes["account"], "EB1");
  EXPECT_EQ(items[0].secret, "gammelt");
}

// A keyring that refuses says why in one log line, without the account or the password.
TEST_F(KeychainTest, AFailedSaveLogsTheKeyringsCause) {
  test::TempHome home;  // the log file, in the folder the store makes at start
  g_mkdir_with_parents(home.appDir().c_str(), 0700);
  // No collection exists under this path, so the save fails while opening it. The real path is put
  // back straight after the call, before anything else uses the keyring.
  secrets::setCollectionPathForTesting(keyring.path() + "_gone");
  EXPECT_FALSE(runTask(Keychain::save("EB77", "hemmelig-passord")));
  secrets::setCollectionPathForTesting(keyring.path());
  const std::string log = test::readFile(TLLog::path());
  EXPECT_NE(log.find("noekkelring: aapning av samlingen feilet — "), std::string::npos) << log;
  EXPECT_EQ(log.find("EB77"), std::string::npos);
  // Looks for just the first part of the password, so a shortened password in the log would fail
  // the test too.
  EXPECT_EQ(log.find("hemmelig"), std::string::npos);
}

// The new item is stored, but the older one cannot be removed (the keyring locks between the two,
// as another program may lock it): the save has worked, and says the rest in one log line.
TEST_F(KeychainTest, AnOlderItemThatCannotBeRemovedIsOnlyLogged) {
  test::TempHome home;  // the log file, in the folder the store makes at start
  g_mkdir_with_parents(home.appDir().c_str(), 0700);
  ASSERT_TRUE(runTask(Keychain::save("EB1", "gammelt")));
  // Returns a new reference to the process's shared session connection, which is given back with
  // the unref further down.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  ASSERT_TRUE(bus);
  struct Locker {
    GDBusConnection* bus;
    std::string collection;
    int locks = 0;
  } locker{bus, keyring.path()};
  // GDBus delivers the signal in the main context that was the thread's default at this call, so
  // the handler runs while runTask() waits for the save. The object path limits it to this test's
  // collection, and the null sender accepts the signal from whichever name emits it.
  guint sub = g_dbus_connection_signal_subscribe(
      bus, nullptr, "org.freedesktop.Secret.Collection", "ItemCreated", keyring.path().c_str(), nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE,
      +[](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*, gpointer p) {
        // A lambda without captures is needed to convert to a C callback, so the state comes in
        // through the user data pointer. That points at a local, which must therefore outlive the
        // subscription.
        auto* l = static_cast<Locker*>(p);
        const char* paths[] = {l->collection.c_str()};
        // The call blocks on purpose: the save cannot go on to remove the older item on this
        // thread until the daemon has answered the lock request. The floating argument variant is
        // consumed by the call.
        GVariant* r = g_dbus_connection_call_sync(l->bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                  "org.freedesktop.Secret.Service", "Lock",
                                                  g_variant_new("(@ao)", g_variant_new_objv(paths, 1)), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        if (r) g_variant_unref(r);
        ++l->locks;
      },
      &locker, nullptr);
  EXPECT_TRUE(runTask(Keychain::save("EB2", "nytt")));
  g_dbus_connection_signal_unsubscribe(bus, sub);
  g_object_unref(bus);
  // Exactly one item was created during the save, so the lock came once, after EB2 was stored and
  // before EB1 could be removed.
  EXPECT_EQ(locker.locks, 1);
  EXPECT_EQ(Keychain::load(), (Keychain::Account{"EB2", "nytt"}));
  std::string log = test::readFile(TLLog::path());
  EXPECT_NE(log.find("noekkelring: kontoen er lagret, men en eldre konto kunne ikke fjernes"), std::string::npos) << log;
  // The shared start of both user names, so neither EB1 nor EB2 may appear in the log.
  EXPECT_EQ(log.find("EB"), std::string::npos);
  keyring.unlock();
  EXPECT_EQ(accountItems().size(), 2u);  // the older one stayed beside the new one
}

// At start-up the account's read and the cookie vault's run side by side before the process has a
// connection to the keyring: each makes one, and libsecret keeps only the first it is handed back.
TEST_F(KeychainTest, TwoFirstReadsSideBySideBothFindTheirItem) {
  keyring.addItem({{"service", Keychain::accountService}, {"account", "EB7"}}, "pw");
  keyring.addItem({{"service", Keychain::cookieService}, {"account", Keychain::cookieAccount}}, "[1]");
  // Drops libsecret's shared service object, which earlier tests in the same process may have left
  // behind. With it still in place neither read would have to connect.
  secret_service_disconnect();  // as a new process starts: no connection yet
  auto account = std::make_shared<std::optional<Keychain::Account>>();
  auto cookies = std::make_shared<std::optional<std::string>>();
  // Both tasks are spawned before either is waited for. Running them through runTask() one after
  // the other would let the second find the connection the first had made.
  auto a = spawn("account", refreshInto(account));
  auto c = spawn("cookies", cookiesInto(cookies));
  ASSERT_TRUE(test::spinUntil([&] { return !a.running() && !c.running(); })) << "both reads end";
  EXPECT_EQ(*account, (Keychain::Account{"EB7", "pw"}));
  EXPECT_EQ(*cookies, "[1]");
}

// Both saves report success, yet only the one started last may remain, in the keyring and in the
// copy alike. If they interleaved, each could leave its own item, or the copy could name one user
// and the keyring the other.
TEST_F(KeychainTest, OverlappingSavesLeaveTheLastOne) {
  auto first = std::make_shared<bool>(false), second = std::make_shared<bool>(false);
  auto a = spawn("a", saveInto("EB1", "en", first));
  auto b = spawn("b", saveInto("EB2", "to", second));
  ASSERT_TRUE(test::spinUntil([&] { return !a.running() && !b.running(); }));
  EXPECT_TRUE(*first);
  EXPECT_TRUE(*second);
  auto items = accountItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].attributes["account"], "EB2");
  EXPECT_EQ(Keychain::load(), (Keychain::Account{"EB2", "to"}));
}

// The item is removed behind Keychain's back. A refresh that finds nothing returns the copy
// instead of clearing it, and gives none only when there is no copy either, as in the first test.
TEST_F(KeychainTest, CopyOutlivesAnItemDeletedOutside) {
  ASSERT_TRUE(runTask(Keychain::save("EB1", "pw")));
  for (const auto& i : accountItems()) keyring.removeItem(i);
  EXPECT_EQ(runTask(Keychain::refresh()), (Keychain::Account{"EB1", "pw"}));
  EXPECT_EQ(Keychain::load(), (Keychain::Account{"EB1", "pw"}));
}

TEST_F(KeychainTest, ItemsThatAreNoAccountLeaveTheCopyAlone) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> attributes;
    std::string secret;
  };
  const Case cases[] = {
      {"no account attribute", {{"service", Keychain::accountService}}, "pw"},
      {"password not UTF-8", {{"service", Keychain::accountService}, {"account", "EB9"}}, std::string("\xff\xfe", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round must see only its own item and start without a copy, since refresh() falls back
    // on the copy and would then hide how the item was treated.
    for (const auto& i : accountItems()) keyring.removeItem(i);
    Keychain::forgetCopyForTesting();
    keyring.addItem(c.attributes, c.secret);
    EXPECT_EQ(runTask(Keychain::refresh()), std::nullopt);
  }
}

// The item carries only the service and account attributes, so the lookup must not require the
// schema attribute that Keychain's own items have.
TEST_F(KeychainTest, AccountOfAnotherProgramIsRead) {
  keyring.addItem({{"service", Keychain::accountService}, {"account", "EB7"}}, "fra før");
  EXPECT_EQ(runTask(Keychain::refresh()), (Keychain::Account{"EB7", "fra før"}));
}

// Another program's item under the very account we store lacks our schema attribute, so storing
// does not replace it; the save must still leave exactly its own item.
TEST_F(KeychainTest, SaveReplacesAnotherProgramsItemUnderTheSameAccount) {
  keyring.addItem({{"service", Keychain::accountService}, {"account", "EB7"}}, "gammelt");
  ASSERT_TRUE(runTask(Keychain::save("EB7", "nytt")));
  auto items = accountItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].secret, "nytt");
  // Without this, refresh() could answer from the copy left by the save, and the test would not
  // show what the keyring holds.
  Keychain::forgetCopyForTesting();
  EXPECT_EQ(runTask(Keychain::refresh()), (Keychain::Account{"EB7", "nytt"}));

  keyring.addItem({{"service", Keychain::cookieService}, {"account", Keychain::cookieAccount}}, "[\"gammel\"]");
  ASSERT_TRUE(runTask(Keychain::saveCookieData("[\"ny\"]")));
  auto cookies = keyring.itemsOf(Keychain::cookieService);
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_EQ(cookies[0].secret, "[\"ny\"]");
  EXPECT_EQ(runTask(Keychain::loadCookieData()), "[\"ny\"]");
}

// load() cannot wait, so with no copy it returns none at once and starts a read in the background.
// Spinning the main loop lets that read finish, and calling load() again meanwhile must do no
// harm.
TEST_F(KeychainTest, FirstLoadStartsTheReadThatFillsTheCopy) {
  keyring.addItem({{"service", Keychain::accountService}, {"account", "EB7"}}, "pw");
  EXPECT_EQ(Keychain::load(), std::nullopt);  // the read has only begun
  EXPECT_TRUE(test::spinUntil([] { return Keychain::load().has_value(); }));
  EXPECT_EQ(Keychain::load(), (Keychain::Account{"EB7", "pw"}));
}

TEST_F(KeychainTest, ClearRemovesEveryAccountItemAndTheCopy) {
  ASSERT_TRUE(runTask(Keychain::save("EB1", "pw")));
  // Added from outside under another user name, so clear() has to remove by service. Removing only
  // the account in the copy would leave this one.
  keyring.addItem({{"service", Keychain::accountService}, {"account", "EB2"}}, "pw2");
  EXPECT_TRUE(runTask(Keychain::clear()));
  EXPECT_TRUE(accountItems().empty());
  EXPECT_EQ(Keychain::load(), std::nullopt);
}

TEST_F(KeychainTest, CookieBlobRoundTripsAndReplacesOtherAccounts) {
  EXPECT_EQ(runTask(Keychain::loadCookieData()), std::nullopt);
  keyring.addItem({{"service", Keychain::cookieService}, {"account", "gammel"}}, "[1]");
  EXPECT_EQ(runTask(Keychain::loadCookieData()), "[1]");  // found whatever its account

  // Quotes and letters outside ASCII check that the blob comes back byte for byte.
  std::string blob = R"([{"name":"s","value":"æøå","domain":".example.test"}])";
  ASSERT_TRUE(runTask(Keychain::saveCookieData(blob)));
  auto items = keyring.itemsOf(Keychain::cookieService);
  ASSERT_EQ(items.size(), 1u);
  // Spelled out instead of using the constant, so a change of the stored account name fails here.
  EXPECT_EQ(items[0].attributes["account"], "cookies");
  EXPECT_EQ(runTask(Keychain::loadCookieData()), blob);
}

TEST_F(KeychainTest, FailedCookieSaveKeepsTheVault) {
  ASSERT_TRUE(runTask(Keychain::saveCookieData("[\"gammel\"]")));
  keyring.lock();
  EXPECT_FALSE(runTask(Keychain::saveCookieData("[\"ny\"]")));
  // The read comes after unlocking, so its result shows what stayed stored and not the effect of
  // the lock.
  keyring.unlock();
  EXPECT_EQ(runTask(Keychain::loadCookieData()), "[\"gammel\"]");
}

// A save removes the older items of its own service. If that removal were not limited by service,
// saving the cookies would delete the account just stored.
TEST_F(KeychainTest, AccountAndCookieItemsStaySeparate) {
  ASSERT_TRUE(runTask(Keychain::save("EB1", "pw")));
  ASSERT_TRUE(runTask(Keychain::saveCookieData("[]")));
  EXPECT_EQ(accountItems().size(), 1u);
  EXPECT_EQ(keyring.itemsOf(Keychain::cookieService).size(), 1u);
}

}  // namespace
}  // namespace tv
