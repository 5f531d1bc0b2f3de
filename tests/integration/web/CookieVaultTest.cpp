// The cookie vault with the real cookie store and keyring: snapshot, restore across engine
// lifetimes, prune, and the web view's own persistent cookie storage.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "WebTestEnv.hpp"
#include "platform/Paths.hpp"
#include "platform/web/WebAwait.hpp"
#include "support/Keychain.hpp"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

// Checks cookies in two places, the web view's live store and the keyring's vault, and how
// snapshot, restore and prune move or remove them. Each test starts the engine itself, since
// several stop it and start it again on the same or another storage directory. A restart stands
// for a new run of the program, which matters because a restore happens once in a run.
class CookieVaultTest : public WebTest {
protected:
  static Cookie make(std::string name, std::string value, std::string domain) {
    Cookie c;
    c.name = std::move(name);
    c.value = std::move(value);
    c.domain = std::move(domain);
    return c;
  }
  std::vector<Cookie> live() {
    return runTask(web::allCookies(GRef<WebKitCookieManager>::share(peer().cookieStore())));
  }
  bool hasLive(const std::string& name) {
    for (const auto& c : live())
      if (c.name == name) return true;
    return false;
  }
  // A failed assertion leaves only this helper: the test is marked as failed, but its body goes
  // on.
  void addLive(Cookie c) {
    ASSERT_TRUE(runTask(web::addCookie(GRef<WebKitCookieManager>::share(peer().cookieStore()), std::move(c))));
  }
  // Gives null when nothing is saved and a discarded value when the secret is not valid JSON;
  // neither is an array, so callers check is_array() before they look inside.
  nlohmann::json vault() {
    auto items = keyring.itemsOf(Keychain::cookieService);
    if (items.empty()) return nullptr;
    return nlohmann::json::parse(items.front().secret, nullptr, false);
  }
  // The pointer leads into `v`, so the caller must keep the parsed vault in a variable while using
  // it.
  static const nlohmann::json* find(const nlohmann::json& v, const std::string& name) {
    for (const auto& o : v)
      if (o.value("name", "") == name) return &o;
    return nullptr;
  }
};

TEST_F(CookieVaultTest, SnapshotSavesOurCookiesWithTheirFlagsAndNoTrackers) {
  startEngine();
  signIn();
  // Waits until the tracker is really live; otherwise its absence from the vault at the end would
  // prove nothing.
  ASSERT_TRUE(spinUntil([&] { return hasLive("_gcl_au"); }));
  runTask(peer().snapshotCookies());
  auto v = vault();
  ASSERT_TRUE(v.is_array());
  const auto* sid = find(v, "sid");
  ASSERT_TRUE(sid);
  EXPECT_EQ((*sid)["domain"], ".nordfly.test");
  EXPECT_EQ((*sid)["httpOnly"], true);
  EXPECT_EQ((*sid)["sameSite"], "lax");
  EXPECT_TRUE((*sid)["expires"].is_number());
  EXPECT_TRUE(find(v, "sso"));
  const auto* prefs = find(v, "nf_prefs");  // host-only cookie of the website
  ASSERT_TRUE(prefs);
  // No leading dot, unlike the domain of `sid`: the snapshot must keep a host-only cookie apart
  // from one shared with subdomains.
  EXPECT_EQ((*prefs)["domain"], "www.nordfly.test");
  EXPECT_EQ((*prefs)["sameSite"], "strict");
  EXPECT_FALSE(find(v, "_gcl_au"));
}

TEST_F(CookieVaultTest, ASecondLifetimeWithAnEmptyStoreLogsInFromTheVault) {
  startEngine();
  signIn();
  runTask(peer().snapshotCookies());
  stopEngine();

  // Another storage directory gives an empty store, so whatever is live after the restore came
  // from the vault.
  startEngine(fastTimings(), home.root() + "/second-web");
  EXPECT_FALSE(hasLive("sid"));
  runTask(peer().restoreCookiesIfNeeded());
  EXPECT_TRUE(peer().cookiesRestored());
  EXPECT_TRUE(logHas("cookie-hvelv: la tilbake "));
  EXPECT_TRUE(hasLive("sid"));
  auto text = runTask(peer().capture("OSL", "BKK", day(), ResponseForm::award, 8), 15s);
  EXPECT_TRUE(text);
  // The restored login cookie is still HttpOnly: page scripts cannot read it.
  auto pageCookies = evalPage(*engine, "document.cookie");
  ASSERT_TRUE(pageCookies);
  EXPECT_EQ(pageCookies->find("sid="), std::string::npos);
}

TEST_F(CookieVaultTest, RestoreRunsOncePerProcessRunAndSkipsFresherLiveCookies) {
  startEngine();
  runTask(peer().restoreCookiesIfNeeded());  // no vault yet
  // Finding no vault also counts as the run's one restore, which is why the second call below does
  // nothing.
  EXPECT_TRUE(peer().cookiesRestored());
  signIn();
  runTask(peer().snapshotCookies());
  ASSERT_TRUE(vault().is_array());
  runTask(peer().restoreCookiesIfNeeded());  // a vault written later in this run waits for the next
  EXPECT_FALSE(logHas("cookie-hvelv"));
  stopEngine();

  // Next run, same store: the persistent cookies are live and as fresh as their copies; only the
  // session cookie, which the store drops at a restart, is put back.
  startEngine();
  runTask(peer().restoreCookiesIfNeeded());
  EXPECT_TRUE(logHas("cookie-hvelv: la tilbake 1 SAS-cookies"));
}

TEST_F(CookieVaultTest, ASnapshotWithoutOurCookiesLeavesTheVault) {
  startEngine();
  // Puts a known entry in the vault. The live cookies added next are one of a foreign domain and
  // one with a tracking name on our own, so the snapshot has nothing to keep and must not
  // overwrite the entry with an empty list.
  ASSERT_TRUE(runTask(Keychain::saveCookieData(R"([{"name":"old","value":"1","domain":".nordfly.test","path":"/","secure":false}])")));
  addLive(make("ad", "1", ".adnet.test"));
  addLive(make("_ga_XYZ", "1", ".nordfly.test"));
  runTask(peer().snapshotCookies());
  auto v = vault();
  ASSERT_TRUE(v.is_array());
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0]["name"], "old");
}

TEST_F(CookieVaultTest, PruneRemovesThirdPartyAndTrackingCookiesAtMostDaily) {
  startEngine();
  signIn();
  addLive(make("ad", "1", ".adnet.test"));
  addLive(make("_ga_XYZ", "1", ".nordfly.test"));
  // Tracking names are matched with regard to case: `_ga_XYZ` goes and `_GA_XYZ` stays.
  addLive(make("_GA_XYZ", "1", ".nordfly.test"));
  runTask(peer().pruneCookiesNow());
  EXPECT_FALSE(hasLive("ad"));
  EXPECT_FALSE(hasLive("_ga_XYZ"));
  EXPECT_TRUE(hasLive("_GA_XYZ"));
  EXPECT_TRUE(hasLive("sid"));
  ASSERT_TRUE(peer().lastCookiePrune());

  addLive(make("ad", "1", ".adnet.test"));
  // Pruning falls due at 24 hours: 23 hours after the last one the cookie stays, at a full 24
  // hours it is removed.
  peer().setLastCookiePrune(peer().now() - 23 * 3600);
  runTask(peer().pruneCookiesIfStale());
  EXPECT_TRUE(hasLive("ad"));
  peer().setLastCookiePrune(peer().now() + 3600);  // the clock went back: counts as recent
  runTask(peer().pruneCookiesIfStale());
  EXPECT_TRUE(hasLive("ad"));
  peer().setLastCookiePrune(peer().now() - 24 * 3600);
  runTask(peer().pruneCookiesIfStale());
  EXPECT_FALSE(hasLive("ad"));
}

TEST_F(CookieVaultTest, TheWebViewsOwnStoreKeepsTheLoginAcrossRestarts) {
  startEngine();
  signIn();
  stopEngine();
  spinFor(500ms);
  startEngine();
  // Nothing has called the restore in this run, so the cookie can only come from the store on
  // disk.
  EXPECT_TRUE(hasLive("sid"));
  EXPECT_TRUE(runTask(peer().capture("OSL", "BKK", day(), ResponseForm::award, 8), 15s));
}

TEST_F(CookieVaultTest, SummaryNamesTheSignInCookies) {
  startEngine();
  EXPECT_EQ(runTask(peer().authCookieSummary()), "INGEN nordfly-id.test-cookies");
  signIn();
  std::string s = runTask(peer().authCookieSummary());
  // rfind from position 0 tests the start of the string only, so `sso→` further in would not pass.
  EXPECT_EQ(s.rfind("sso→", 0), 0u);
  EXPECT_EQ(s.find(' '), std::string::npos);
}

}  // namespace
}  // namespace tv::test
