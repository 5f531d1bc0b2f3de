// The cookie vault's blob format and its restore, snapshot, prune and summary rules, without a web view.
#include <gtest/gtest.h>

#include <glib.h>
#include <nlohmann/json.hpp>

#include "engine/CookieVault.hpp"
#include "platform/HostSettings.hpp"

namespace tv {
namespace {

Cookie cookie(std::string name, std::string domain, std::optional<Date> expires = std::nullopt) {
  Cookie c;
  c.name = std::move(name);
  c.value = "v-" + c.name;
  c.domain = std::move(domain);
  c.expires = expires;
  return c;
}

class CookieVaultRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_setenv("TARVOLIND_SITE_URL", "http://www.nordfly.test", TRUE);
    g_setenv("TARVOLIND_SITE_DOMAIN", "nordfly.test", TRUE);
    g_setenv("TARVOLIND_SIGNIN_URL", "http://login.nordfly-id.test", TRUE);
    g_setenv("TARVOLIND_SIGNIN_DOMAIN", "nordfly-id.test", TRUE);
    HostSettings::reloadForTests();
  }
};

TEST_F(CookieVaultRulesTest, BlobKeepsEveryFieldAndWritesExpiryFrom2001) {
  Cookie a = cookie("sid", ".nordfly.test", 1767225600.5);  // 2026-01-01T00:00:00.5Z
  a.path = "/book";
  a.secure = true;
  a.httpOnly = true;
  a.sameSite = SameSite::lax;
  Cookie b = cookie("did", "login.nordfly-id.test");
  b.sameSite = SameSite::strict;
  auto blob = cookieVault::encode({a, b});
  ASSERT_TRUE(blob);
  auto doc = nlohmann::json::parse(*blob);
  ASSERT_TRUE(doc.is_array());
  EXPECT_DOUBLE_EQ(doc[0]["expires"].get<double>(), 1767225600.5 - 978307200.0);
  EXPECT_FALSE(doc[1].contains("expires"));
  EXPECT_EQ(doc[0]["sameSite"], "lax");
  auto back = cookieVault::decode(*blob);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0], a);
  EXPECT_EQ((*back)[1], b);
}

TEST_F(CookieVaultRulesTest, BlobsThatDoNotReadRestoreNothing) {
  const char* ok = R"({"name":"a","value":"1","domain":"x","path":"/","secure":false})";
  struct Case {
    std::string blob;
    bool reads;
  };
  for (const Case& c : std::vector<Case>{
           {std::string("[") + ok + "]", true},
           {"[]", true},
           {R"([{"name":"a","value":"1","domain":"x","path":"/","secure":false,"expires":12.5}])", true},
           {R"([{"name":"a","value":"1","domain":"x","path":"/","secure":false,"expires":null}])", true},
           {R"([{"name":"a","value":"1","domain":"x","secure":false}])", false},            // no path
           {R"([{"name":"a","value":"1","domain":"x","path":"/"}])", false},                // no secure
           {R"([{"name":"a","value":1,"domain":"x","path":"/","secure":false}])", false},   // value not a text
           {R"([{"name":"a","value":"1","domain":"x","path":"/","secure":"yes"}])", false},
           {R"([{"name":"a","value":"1","domain":"x","path":"/","secure":false,"expires":"soon"}])", false},
           {R"([{"name":"a","value":"1","domain":"x","path":"/","secure":false,"sameSite":"sometimes"}])", false},
           {std::string("[") + ok + ",5]", false},
           {R"({"name":"a"})", false},
           {"not json", false},
       }) {
    SCOPED_TRACE(c.blob);
    EXPECT_EQ(cookieVault::decode(c.blob).has_value(), c.reads);
  }
  // Blobs of the first version carry neither member: not HttpOnly, SameSite None.
  auto old = cookieVault::decode(std::string("[") + ok + "]");
  ASSERT_TRUE(old);
  EXPECT_FALSE((*old)[0].httpOnly);
  EXPECT_EQ((*old)[0].sameSite, SameSite::none);
  // A null expiry reads as none: the record comes back as a session cookie beside the others.
  auto nulled = cookieVault::decode(
      R"([{"name":"a","value":"1","domain":"x","path":"/","secure":false,"expires":null},)"
      R"({"name":"b","value":"2","domain":"x","path":"/","secure":false,"expires":12.5}])");
  ASSERT_TRUE(nulled);
  ASSERT_EQ(nulled->size(), 2u);
  EXPECT_FALSE((*nulled)[0].expires);
  EXPECT_TRUE((*nulled)[1].expires);
}

TEST_F(CookieVaultRulesTest, TextThatIsNotUtf8CannotBeWritten) {
  Cookie bad = cookie("sid", ".nordfly.test");
  bad.value = "\xff\xfe";
  EXPECT_FALSE(cookieVault::encode({bad}));
}

TEST_F(CookieVaultRulesTest, RestoreNeverOverridesAFresherOrSessionLiveCookie) {
  const Date now = 1'800'000'000;
  std::vector<Cookie> live = {cookie("both", ".nordfly.test", now + 100), cookie("liveSession", ".nordfly.test"),
                                 cookie("earlier", ".nordfly.test", now + 500),
                                 cookie("otherDomain", "www.nordfly.test", now + 100)};
  std::vector<Cookie> records = {
      cookie("both", ".nordfly.test", now + 200),         // later than live: set
      cookie("liveSession", ".nordfly.test", now + 200),  // live has no expiry: kept
      cookie("earlier", ".nordfly.test", now + 300),      // earlier than live: kept
      cookie("otherDomain", ".nordfly.test", now + 50),   // no live cookie of that domain: set
      cookie("session", ".nordfly.test"),                 // none live, no expiry: set as session cookie
      cookie("expired", ".nordfly.test", now - 1),        // never put back
      cookie("nodomain", ""),                             // forms no cookie
  };
  auto set = cookieVault::toRestore(records, live, now);
  std::vector<std::string> names;
  for (const auto& c : set) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"both", "otherDomain", "session"}));
  // A record without expiry keeps a live cookie of the same name and domain.
  EXPECT_TRUE(cookieVault::toRestore({cookie("both", ".nordfly.test")}, live, now).empty());
}

TEST_F(CookieVaultRulesTest, SnapshotKeepsOurDomainsWithoutTrackingCookies) {
  std::vector<Cookie> live = {cookie("sid", ".nordfly.test"),       cookie("_gcl_au", ".nordfly.test"),
                                 cookie("_GCL_AU", ".nordfly.test"),   cookie("sso", ".nordfly-id.test"),
                                 cookie("did", "login.nordfly-id.test"), cookie("ad", "www.adnet.test"),
                                 cookie("x", "notnordfly.test")};
  std::vector<std::string> kept;
  for (const auto& c : cookieVault::toKeep(live, "nordfly.test", "nordfly-id.test")) kept.push_back(c.name);
  EXPECT_EQ(kept, (std::vector<std::string>{"sid", "_GCL_AU", "sso", "did"}));
  std::vector<std::string> pruned;
  for (const auto& c : cookieVault::toPrune(live)) pruned.push_back(c.name);
  EXPECT_EQ(pruned, (std::vector<std::string>{"_gcl_au", "ad", "x"}));
}

TEST_F(CookieVaultRulesTest, SummaryListsSignInCookieNamesSortedWithoutValues) {
  std::vector<Cookie> live = {cookie("B", "login.nordfly-id.test"), cookie("A", ".nordfly-id.test", 1767225600),
                                 cookie("sid", ".nordfly.test")};
  std::string s = cookieVault::summary(live, "nordfly-id.test");
  EXPECT_EQ(s, "A→2026-01-01T00:00:00Z B(økt)");
  EXPECT_EQ(s.find("v-"), std::string::npos);
  EXPECT_EQ(cookieVault::summary({cookie("sid", ".nordfly.test")}, "nordfly-id.test"), "INGEN nordfly-id.test-cookies");
}

}  // namespace
}  // namespace tv
