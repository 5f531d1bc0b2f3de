// The shared-hits client against a libsoup server on 127.0.0.1: request shapes, the switches, the
// deadline, and hostile replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "FakeCommunity.hpp"
#include "RunTask.hpp"
#include "SampleRecords.hpp"
#include "TempHome.hpp"
#include "models/TLLog.hpp"
#include "platform/HostSettings.hpp"
#include "store/Database.hpp"
#include "support/BookingLink.hpp"
#include "support/Community.hpp"

namespace tv {
namespace {

using Json = nlohmann::json;
using test::runTask;
using namespace std::chrono_literals;

// SetUp exports this address as TARVOLIND_SITE_URL, so a hit's link built from it comes through a
// fetch unchanged, while links to other hosts come back empty.
constexpr const char* kSite = "https://www.example-air.test";

// The baseline hit in the service's wire form. Tests change one member at a time, so a differing
// result points at that member. Its values must agree with the sample record behind ownHit,
// because the report test compares the two member by member.
Json validHit() {
  return Json{{"key", "2025-03-14-OSL-BKK-SK123"},
              {"cabin", "business"},
              {"route", "OSL-BKK"},
              {"fromCity", "Oslo"},
              {"toCity", "Bangkok"},
              {"depart", "14.03 07:45"},
              {"arrive", "15.03 06:10"},
              {"stopsText", "direkte"},
              {"flight", "SK123"},
              {"durationMin", 655},
              {"seats", 2},
              {"points", 45000},
              {"travelDate", "2025-03-14"},
              {"bookingUrl", std::string(kSite) + "/book/flights/?search=x"},
              {"foundAt", 1700000000.25}};
}

// A valid hit with `member` set to `value`, or left out when `value` is null.
Json hitWith(const char* member, const Json& value) {
  Json h = validHit();
  // Null means "leave the member out", so this helper cannot send an explicit null. A test that
  // needs a literal null in the reply sets it by hand.
  if (value.is_null()) {
    h.erase(member);
  } else {
    h[member] = value;
  }
  return h;
}

// A hit as the local store would hold it. The id and searchId are nonzero, so either of them
// leaking into a report would break the exact comparison with validHit. The link has no search
// query, unlike the one in validHit.
Match ownHit(std::string cabin, bool soldOut = false) {
  Match m = test::sample::osloBangkok();
  m.id = 77;
  m.searchId = 3;
  m.cabin = std::move(cabin);
  m.bookingURL = std::string(kSite) + "/book";
  m.foundAt = 1700000000.25;
  m.soldOut = soldOut;
  return m;
}

class CommunityTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Without a server address, the checks that nothing was sent would pass for no reason. A fatal
    // failure in SetUp keeps the test body from running.
    ASSERT_FALSE(server.baseURL().empty());
    g_setenv("TARVOLIND_SITE_URL", kSite, TRUE);
    g_setenv("TARVOLIND_SITE_DOMAIN", "example-air.test", TRUE);
    // The reload must follow the two g_setenv calls, since it is what makes changed variables take
    // effect. Resetting the shared store before writing to it keeps settings from a preceding test
    // out of this one.
    HostSettings::reloadForTests();
    Database::resetShared();
    Database::shared().set("community_url", server.baseURL());
    // The deadline is static and outlives a test. Some tests shorten it to 300 or 1500 ms, so it
    // is put back to a generous value before every test.
    Community::setDeadlineForTesting(10s);
  }
  void TearDown() override {
    Database::resetShared();
    g_unsetenv("TARVOLIND_SITE_URL");
    g_unsetenv("TARVOLIND_SITE_DOMAIN");
    // Reloaded after the variables are gone, so later suites in the same process do not go on with
    // this fixture's site.
    HostSettings::reloadForTests();
  }

  // Runs the fetch to its end before returning, so the server's received list can be inspected
  // straight afterwards. Timing tests call runTask themselves, to pass an explicit limit.
  std::vector<Match> fetch(std::vector<std::string> routes = {"OSL-BKK"}) {
    return runTask(Community::fetchHits(std::move(routes)));
  }
  // The hits of a reply with status 200 and `body`.
  std::vector<Match> fetchReply(const std::string& body) {
    server.answer(200, body);
    return fetch();
  }

  test::TempHome home;
  test::FakeCommunity server;
};

TEST_F(CommunityTest, FetchAsksForTheRoutesAndReadsTheHits) {
  // The inner braces build an array of one hit; the outer ones build an object, because their
  // element is a pair starting with a text. Dropping the inner braces would make "hits" an object,
  // which is one of the refused replies further down.
  server.answer(200, Json{{"hits", {validHit()}}}.dump());
  auto hits = fetch({"OSL-BKK", "CPH-NRT"});
  ASSERT_EQ(server.received().size(), 1u);
  const auto& r = server.received()[0];
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.path, "/v1/hits");
  EXPECT_EQ(r.query, "routes=OSL-BKK,CPH-NRT");
  EXPECT_TRUE(r.body.empty());
  // A count of 0 means the header is absent altogether; one sent with an empty value would fail
  // here.
  EXPECT_EQ(r.headers.count("user-agent"), 0u);
  EXPECT_EQ(r.headers.count("cookie"), 0u);
  EXPECT_EQ(r.headers.count("content-type"), 0u);

  ASSERT_EQ(hits.size(), 1u);
  const Match& m = hits[0];
  EXPECT_EQ(m.key, "2025-03-14-OSL-BKK-SK123");
  EXPECT_EQ(m.cabin, "business");
  EXPECT_EQ(m.route, "OSL-BKK");
  EXPECT_EQ(m.fromCity, "Oslo");
  EXPECT_EQ(m.toCity, "Bangkok");
  EXPECT_EQ(m.depart, "14.03 07:45");
  EXPECT_EQ(m.arrive, "15.03 06:10");
  EXPECT_EQ(m.stopsText, "direkte");
  EXPECT_EQ(m.flight, "SK123");
  EXPECT_EQ(m.durationMinutes, 655);
  EXPECT_EQ(m.seats, 2);
  EXPECT_EQ(m.points, 45000);
  EXPECT_EQ(m.travelDate, "2025-03-14");
  EXPECT_EQ(m.bookingURL, std::string(kSite) + "/book/flights/?search=x");
  // Exact equality is sound because .25 is a power of two, so the number has an exact double form
  // and survives being written and parsed.
  EXPECT_EQ(m.foundAt, 1700000000.25);
  // A fetched hit belongs to no local search, so searchId stays 0 and isCommunity marks where it
  // came from.
  EXPECT_EQ(m.searchId, 0);
  EXPECT_TRUE(m.isCommunity);
  EXPECT_FALSE(m.soldOut);
}

TEST_F(CommunityTest, FetchNamesTheFirstSixtyRoutesOnly) {
  std::vector<std::string> routes;
  // Gives A100 to A174. The sixtieth route has i = 59 and is A159, so A160 is the first one cut.
  // The surplus is dropped and not sent in a second request, hence exactly one received.
  for (int i = 0; i < 75; ++i) routes.push_back("A" + std::to_string(100 + i) + "-BBB");
  fetch(routes);
  ASSERT_EQ(server.received().size(), 1u);
  std::string q = server.received()[0].query;
  EXPECT_NE(q.find("A159-BBB"), std::string::npos);
  EXPECT_EQ(q.find("A160-BBB"), std::string::npos);
  EXPECT_EQ(std::count(q.begin(), q.end(), ','), 59);  // 60 routes
}

// The commas between routes stay bare, while a comma inside a route becomes %2C, so "C,D" still
// counts as one route. An unencoded "&" would start a second parameter, admin=1, and an unencoded
// "#" would cut the query short.
TEST_F(CommunityTest, RouteTextsAreEncodedAsOneQueryValue) {
  fetch({"OSL-BKK&admin=1", "A B#x", "C,D"});
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(server.received()[0].query, "routes=OSL-BKK%26admin%3D1,A%20B%23x,C%2CD");
}

TEST_F(CommunityTest, ServicePathJoinsTheBaseWithOneSlash) {
  struct Case {
    std::string suffix;
    const char* path;
  };
  const Case cases[] = {{"", "/v1/hits"}, {"/", "/v1/hits"}, {"/api", "/api/v1/hits"}, {"/api//", "/api/v1/hits"}};
  for (const auto& c : cases) {
    // The address is changed without resetting the store, so this also shows that a fetch reads
    // the setting anew. Trailing slashes are trimmed before the path is added: "/api//" still
    // gives "/api/v1/hits".
    Database::shared().set("community_url", server.baseURL() + c.suffix);
    fetch();
    ASSERT_FALSE(server.received().empty());
    EXPECT_EQ(server.received().back().path, c.path) << c.suffix;
  }
}

TEST_F(CommunityTest, NothingIsSentWhenSwitchedOffOrWithoutAnAddress) {
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {{"share_hits", "0"}, {"share_hits", "nei"}, {"community_url", ""},
                        {"community_url", "ikke en adresse"}, {"community_url", "file:///etc/passwd"}};
  // With a usable answer ready, an empty fetch can only come from the switch or the address, not
  // from a poor reply.
  server.answer(200, Json{{"hits", {validHit()}}}.dump());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    // Both settings are put back to working values before one is spoiled. Otherwise the first
    // case's share_hits of "0" would linger and make the later address cases pass by itself.
    Database::shared().set("share_hits", "1");
    Database::shared().set("community_url", server.baseURL());
    Database::shared().set(c.key, c.value);
    EXPECT_TRUE(fetch().empty());
    runTask(Community::report({ownHit("business")}));
    runTask(Community::reportSoldOut("k", {"business"}));
  }
  EXPECT_TRUE(server.received().empty());
}

// Without an address (no stored "community_url" and no TARVOLIND_COMMUNITY_URL) there is no
// service to talk to: nothing goes out, and the log says so once.
TEST_F(CommunityTest, WithoutAnyAddressNothingIsSentAndTheLogSaysSoOnce) {
  g_mkdir_with_parents(home.appDir().c_str(), 0700);
  // The "already said" memory lasts as long as the process, so an earlier test could have used up
  // the one line expected here.
  Community::forgetLogNotesForTesting();
  // Removes the row instead of storing an empty text, because an absent setting is the state in
  // which the environment's address serves.
  Database::shared().execute("DELETE FROM kv WHERE key = 'community_url'");
  server.answer(200, Json{{"hits", {validHit()}}}.dump());
  EXPECT_TRUE(fetch().empty());
  EXPECT_TRUE(fetch().empty());
  runTask(Community::report({ownHit("business")}));
  runTask(Community::reportSoldOut("k", {"business"}));
  EXPECT_TRUE(server.received().empty());
  std::string log = test::readFile(TLLog::path());
  const std::string line = "delte treff: ingen tjenesteadresse satt";
  auto first = log.find(line);
  ASSERT_NE(first, std::string::npos) << log;
  // Four calls went out without an address, two fetches and two reports, yet a search starting
  // just past the first match must find no second line.
  EXPECT_EQ(log.find(line, first + 1), std::string::npos);
  // The environment's address serves when the store has none.
  g_setenv("TARVOLIND_COMMUNITY_URL", server.baseURL().c_str(), TRUE);
  HostSettings::reloadForTests();
  EXPECT_EQ(fetch().size(), 1u);
  // Reached even when the expectation above fails, since EXPECT does not return. The reload that
  // makes the removal count is done by TearDown.
  g_unsetenv("TARVOLIND_COMMUNITY_URL");
}

// The service is a peer we do not control: a redirect is followed only within its own scheme,
// host and port, so another host's hits are never taken and no report reaches another host.
TEST_F(CommunityTest, RedirectsAreFollowedOnlyWithinTheService) {
  test::FakeCommunity elsewhere;
  elsewhere.answer(200, Json{{"hits", {validHit()}}}.dump());
  // The part from the last colon on, colon included, so it can be appended directly to a host
  // name.
  const std::string port = server.baseURL().substr(server.baseURL().rfind(':'));
  const std::string otherPort = elsewhere.baseURL().substr(elsewhere.baseURL().rfind(':'));
  struct Case {
    std::string to;
    bool followed;
  };
  const std::vector<Case> cases = {
      {"/v2/hits?routes=OSL-BKK", true},                        // the same service, a relative address
      {server.baseURL() + "/v2/hits", true},                     // the same, absolute
      {elsewhere.baseURL() + "/v1/hits", false},                 // another port of the same machine
      {"http://localhost" + otherPort + "/v1/hits", false},      // another host name
      {"https://127.0.0.1" + port + "/v2/hits", false},          // another scheme
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    // A GET is redirected with 302 and a POST with 307, so both the fetch and the report are tried
    // against every target.
    server.redirect("/v1/hits", 302, c.to);
    server.redirect("/v1/soldout", 307, c.to);
    // Two hits here against one from the other server make the count tell who answered: 2 means
    // the redirect was followed within the service, 1 would mean the other server's list was
    // taken, and 0 means the redirect was refused.
    server.answer(200, Json{{"hits", {validHit(), validHit()}}}.dump());
    auto hits = fetch();
    EXPECT_EQ(hits.size(), c.followed ? 2u : 0u);
    runTask(Community::reportSoldOut("k", {"business"}));
    EXPECT_TRUE(elsewhere.received().empty());
  }
  // A redirect followed by a report keeps the method and body for 307 and 308.
  server.redirect("/v1/soldout", 307, "/v2/soldout");
  auto before = server.received().size();
  runTask(Community::reportSoldOut("k", {"business"}));
  // One request is the original that was answered with 307, the second is its repeat at the new
  // path.
  ASSERT_EQ(server.received().size(), before + 2);
  EXPECT_EQ(server.received().back().path, "/v2/soldout");
  EXPECT_EQ(server.received().back().method, "POST");
  EXPECT_EQ(Json::parse(server.received().back().body), (Json{{"key", "k"}, {"cabin", "business"}}));
}

TEST_F(CommunityTest, EmptyListsSendNothing) {
  EXPECT_TRUE(fetch({}).empty());
  runTask(Community::report({}));
  // Sold-out hits are left out of a report, so a list made up of nothing else counts as empty and
  // causes no request.
  runTask(Community::report({ownHit("business", true), ownHit("first", true)}));
  runTask(Community::reportSoldOut("k", {}));
  EXPECT_TRUE(server.received().empty());
}

TEST_F(CommunityTest, ReportSharesTheUnsoldHitsInOneRequest) {
  // The sold-out hit sits in the middle: two of three are sent, and economy moves up to index 1
  // with the order kept.
  runTask(Community::report({ownHit("business"), ownHit("first", true), ownHit("economy")}));
  ASSERT_EQ(server.received().size(), 1u);
  const auto& r = server.received()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/v1/hits");
  EXPECT_EQ(r.headers.at("content-type"), "application/json");
  EXPECT_EQ(r.headers.count("user-agent"), 0u);
  Json body = Json::parse(r.body);
  // The root object holds "hits" and nothing beside it, so an added member such as a sender's name
  // would fail here.
  ASSERT_EQ(body.size(), 1u);
  ASSERT_EQ(body["hits"].size(), 2u);
  Json first = body["hits"][0];
  Json expected = validHit();
  expected["bookingUrl"] = std::string(kSite) + "/book";
  EXPECT_EQ(first, expected);  // every member, and nothing of id, watcher or flags
  EXPECT_EQ(body["hits"][1]["cabin"], "economy");
}

TEST_F(CommunityTest, SoldOutCabinsGoOneAfterAnother) {
  // The delay is what exposes overlap. If both cabins were sent at once, the second request would
  // arrive well before the first answer, some 150 ms later, and the time comparison at the end
  // would fail.
  server.answerAfter(150ms);
  runTask(Community::reportSoldOut("2025-03-14-OSL-BKK-SK123", {"business", "first"}));
  ASSERT_EQ(server.received().size(), 2u);
  std::set<std::string> cabins;
  for (const auto& r : server.received()) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/v1/soldout");
    EXPECT_EQ(r.headers.at("content-type"), "application/json");
    Json b = Json::parse(r.body);
    EXPECT_EQ(b.size(), 2u);
    EXPECT_EQ(b["key"], "2025-03-14-OSL-BKK-SK123");
    cabins.insert(b["cabin"].get<std::string>());
  }
  EXPECT_EQ(cabins, (std::set<std::string>{"business", "first"}));
  ASSERT_GE(server.answeredAt().size(), 1u);
  EXPECT_GE(server.received()[1].at, server.answeredAt()[0]);
}

TEST_F(CommunityTest, ReportRepliesAreNotRead) {
  // The body is larger than the 8 MiB a fetch accepts and the status is an error, yet neither
  // hinders a report: the second one still goes out after the first.
  server.answer(500, std::string(9 * 1024 * 1024, 'x'));
  runTask(Community::report({ownHit("business")}));
  runTask(Community::reportSoldOut("k", {"business"}));
  EXPECT_EQ(server.received().size(), 2u);
}

TEST_F(CommunityTest, ReportsEndWithTheReplysHeadersAFetchWaitsForItsBody) {
  server.answer(200, Json{{"hits", {validHit()}}}.dump());
  server.stallBody();
  Community::setDeadlineForTesting(1500ms);
  auto start = std::chrono::steady_clock::now();
  runTask(Community::report({ownHit("business")}), 5s);
  runTask(Community::reportSoldOut("k", {"business", "first"}), 5s);
  // Three requests must finish in less time than a single 1500 ms deadline, so even one that
  // waited for its body would break the bound.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);  // none waited for a body
  EXPECT_EQ(server.received().size(), 3u);

  start = std::chrono::steady_clock::now();
  EXPECT_TRUE(runTask(Community::fetchHits({"OSL-BKK"}), 5s).empty());  // the body never ends
  // The headers arrived, so only the deadline can end this fetch. Finishing sooner would mean that
  // it did not wait for the body.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);
}

TEST_F(CommunityTest, ASilentServiceHoldsNothingUpPastTheDeadline) {
  server.neverAnswer();
  Community::setDeadlineForTesting(300ms);
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(runTask(Community::fetchHits({"OSL-BKK"}), 5s).empty());
  runTask(Community::report({ownHit("business")}), 5s);
  runTask(Community::reportSoldOut("k", {"business", "first"}), 5s);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(server.received().size(), 4u);
  // One fetch, one report and two sold-out cabins each run into their own 300 ms deadline, one
  // after another, so at least 1200 ms pass. The four received requests show that a timeout on one
  // cabin does not cancel the next.
  EXPECT_GE(took, 4 * 300ms);
  EXPECT_LT(took, 4s);
}

TEST_F(CommunityTest, UnreachableServiceGivesNoHits) {
  // Relies on nothing listening on port 1 of the local machine.
  Database::shared().set("community_url", "http://127.0.0.1:1");
  EXPECT_TRUE(fetch().empty());
}

// The cause of a request that failed is one line of the log; a reply that came is none.
TEST_F(CommunityTest, AFailedRequestIsLoggedWithItsCause) {
  // The reply is not a hit list, so the fetch gives nothing, but the request itself succeeded and
  // must not be logged as failed.
  server.answer(200, "[]");
  EXPECT_TRUE(fetch().empty());
  EXPECT_EQ(test::readFile(TLLog::path()).find("feilet"), std::string::npos);
  Database::shared().set("community_url", "http://127.0.0.1:1");
  EXPECT_TRUE(fetch().empty());
  const std::string log = test::readFile(TLLog::path());
  const std::size_t at = log.find("delte treff: forespoersel feilet — ");
  ASSERT_NE(at, std::string::npos) << log;
  // The position plus the prefix's size is where the cause begins, so the line end has to lie
  // beyond it. The size counts bytes, and the dash takes three of them in UTF-8.
  EXPECT_GT(log.find('\n', at), at + std::string_view("delte treff: forespoersel feilet — ").size()) << "a cause follows";
  EXPECT_EQ(log.find("delte treff: forespoersel feilet", at + 1), std::string::npos) << "one line";
}

TEST_F(CommunityTest, RepliesThatAreNotAHitListGiveNoHits) {
  // Unclosed brackets, 100,000 deep: a reader that recursed once per level could exhaust the stack
  // instead of returning an empty list.
  std::string nested(100000, '[');
  struct Case {
    const char* what;
    unsigned status;
    std::string body;
  };
  // Several bodies contain a perfectly valid hit, so it is the status or the surrounding shape
  // that loses it. A number or null among the hits discards the whole list, whereas an object
  // lacking a needed member costs just itself.
  const std::vector<Case> cases = {
      {"status 204", 204, Json{{"hits", {validHit()}}}.dump()},
      {"status 500", 500, Json{{"hits", {validHit()}}}.dump()},
      {"not JSON", 200, "<html>hei</html>"},
      {"cut off", 200, Json{{"hits", {validHit()}}}.dump().substr(0, 40)},
      {"array root", 200, Json::array({validHit()}).dump()},
      {"no hits member", 200, Json{{"treff", {validHit()}}}.dump()},
      {"hits an object", 200, Json{{"hits", validHit()}}.dump()},
      {"hits a text", 200, R"({"hits":"mange"})"},
      {"empty hits", 200, R"({"hits":[]})"},
      {"a non-object among the hits", 200, Json{{"hits", {validHit(), 1}}}.dump()},
      {"null among the hits", 200, Json{{"hits", {nullptr, validHit()}}}.dump()},
      {"nested far too deep", 200, nested},
  };
  for (const auto& c : cases) {
    server.answer(c.status, c.body);
    EXPECT_TRUE(fetch().empty()) << c.what;
  }
}

TEST_F(CommunityTest, RepliesOverEightMebibytesAreDropped) {
  std::string hitList = Json{{"hits", {validHit()}}}.dump();
  // Trailing blanks are legal JSON, so size is the one thing wrong with this body: it exceeds the
  // cap by the length of the list. The next one ends exactly one byte below 8 MiB.
  std::string huge = hitList + std::string(8 * 1024 * 1024, ' ');
  std::string under = hitList + std::string(8 * 1024 * 1024 - hitList.size() - 1, ' ');
  server.answer(200, huge);
  EXPECT_TRUE(fetch().empty()) << "with a length";
  // A chunked reply announces no length, so the cap has to be enforced by counting bytes as they
  // arrive.
  server.answer(200, huge, true);
  EXPECT_TRUE(fetch().empty()) << "chunked";
  server.answer(200, under, true);
  EXPECT_EQ(fetch().size(), 1u) << "just under the cap";
}

TEST_F(CommunityTest, HitsWithoutKeyCabinOrRouteTextAreDropped) {
  Json bad = Json::array();
  // Three members, each absent, a number and null, give nine bad hits. The tenth is told apart by
  // its cabin, which proves that bad neighbours do not take a good hit with them.
  for (const char* name : {"key", "cabin", "route"}) {
    Json missing = validHit();
    missing.erase(name);
    Json number = validHit();
    number[name] = 5;
    Json null = validHit();
    null[name] = nullptr;
    bad.push_back(missing);
    bad.push_back(number);
    bad.push_back(null);
  }
  Json list = bad;
  Json keep = validHit();
  keep["cabin"] = "first";
  list.push_back(keep);
  auto hits = fetchReply(Json{{"hits", list}}.dump());
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].cabin, "first");
}

// Every text a hit keeps may reach the store and a notification: one over 1,000 bytes drops the
// hit, as a missing key does; texts the hit does not keep may be as long as they like.
TEST_F(CommunityTest, AHitWithAKeptTextOverAThousandBytesIsDropped) {
  const std::string over(1001, 'x');
  Json list = Json::array();
  for (const char* name : {"key", "cabin", "route", "fromCity", "toCity", "depart", "arrive", "stopsText", "flight",
                           "travelDate", "bookingUrl"})
    list.push_back(hitWith(name, over));
  list.push_back(hitWith("fromCity", std::string(4 * 1024 * 1024, 'y')));  // a city of megabytes
  Json atLimit = hitWith("fromCity", std::string(1000, 'z'));
  // The prefix is 21 bytes long, so 979 nines bring the key to exactly 1,000, the longest that is
  // still kept.
  atLimit["key"] = "2025-03-14-OSL-BKK-SK" + std::string(1000 - 21, '9');
  list.push_back(atLimit);
  list.push_back(hitWith("note", std::string(100 * 1000, 'n')));
  list.push_back(hitWith("toCity", std::string(999, 'b') + "ø"));  // 1,000 letters, 1,001 bytes

  auto hits = fetchReply(Json{{"hits", list}}.dump());

  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].fromCity, std::string(1000, 'z'));
  EXPECT_EQ(hits[0].key.size(), 1000u);
  EXPECT_EQ(hits[1].fromCity, "Oslo") << "a member the hit does not keep is ignored";
  std::string log = test::readFile(TLLog::path());
  // The 13 are the eleven members set to 1,001 bytes, the city of 4 MiB, and the city whose last
  // letter takes two bytes.
  EXPECT_NE(log.find("delte treff: 13 treff med tekst over 1000 byte ble droppet"), std::string::npos) << log;
}

TEST_F(CommunityTest, OtherMembersTakeTheirDefaults) {
  struct Case {
    const char* what;
    const char* member;
    Json value;  // null: the member is left out
    std::function<bool(const Match&)> check;
  };
  // Unlike key, cabin and route, these members do not cost the hit when they are wrong; they fall
  // back to 0 or an empty text. A float counts if it is whole, so 2.0 gives 2 but 2.5 gives 0. The
  // value 9223372036854775808 is one past the largest signed 64-bit number and must give 0 instead
  // of wrapping to a negative.
  const std::vector<Case> cases = {
      {"no foundAt", "foundAt", nullptr, [](const Match& m) { return m.foundAt == 0; }},
      {"foundAt a text", "foundAt", "1700000000", [](const Match& m) { return m.foundAt == 0; }},
      {"foundAt whole", "foundAt", 1700000000, [](const Match& m) { return m.foundAt == 1700000000; }},
      {"seats a text", "seats", "2", [](const Match& m) { return m.seats == 0; }},
      {"seats a fraction", "seats", 2.5, [](const Match& m) { return m.seats == 0; }},
      {"seats whole as float", "seats", 2.0, [](const Match& m) { return m.seats == 2; }},
      {"seats a flag", "seats", true, [](const Match& m) { return m.seats == 0; }},
      {"points past 64 bits", "points", Json::parse("9223372036854775808"), [](const Match& m) { return m.points == 0; }},
      {"points huge float", "points", 1e30, [](const Match& m) { return m.points == 0; }},
      {"points largest", "points", Json::parse("9223372036854775807"),
       [](const Match& m) { return m.points == INT64_MAX; }},
      {"duration negative", "durationMin", -5, [](const Match& m) { return m.durationMinutes == -5; }},
      {"duration missing", "durationMin", nullptr, [](const Match& m) { return m.durationMinutes == 0; }},
      {"city a number", "fromCity", 5, [](const Match& m) { return m.fromCity.empty(); }},
      {"flight a list", "flight", Json::array({"SK1"}), [](const Match& m) { return m.flight.empty(); }},
      {"link an object", "bookingUrl", Json::object(), [](const Match& m) { return m.bookingURL.empty(); }},
  };
  for (const auto& c : cases) {
    Json h = hitWith(c.member, c.value);
    auto hits = fetchReply(Json{{"hits", {h}}}.dump());
    ASSERT_EQ(hits.size(), 1u) << c.what;
    EXPECT_TRUE(c.check(hits[0])) << c.what;
    EXPECT_EQ(hits[0].key, "2025-03-14-OSL-BKK-SK123") << c.what;
  }
}

// A hit that cannot be real is dropped: its travel day is no calendar day in the stored form (the
// watcher's window test compares text), or it was found so far ahead of now that it would count
// as fresh for ever.
TEST_F(CommunityTest, HitsThatCannotBeRealAreDropped) {
  // Read once for the whole table. As the cases run, the offsets shrink slightly against the real
  // clock, which cannot hurt the 295-second case and leaves the 360-second one about a minute of
  // slack over five minutes.
  const double now = dateNow();
  struct Case {
    const char* what;
    const char* member;
    Json value;  // null: the member is left out
    bool kept;
  };
  const std::vector<Case> cases = {
      {"day 99", "travelDate", "2027-01-99", false},
      {"29 February of a common year", "travelDate", "2027-02-29", false},
      {"29 February of a leap year", "travelDate", "2028-02-29", true},
      {"one-digit month", "travelDate", "2027-1-05", false},
      {"day with a blank", "travelDate", "2027-01-05 ", false},
      {"day missing", "travelDate", nullptr, false},
      {"found 5 minutes ahead", "foundAt", now + 295, true},
      {"found 6 minutes ahead", "foundAt", now + 360, false},
      {"found years ahead", "foundAt", now + 3.0e8, false},
      {"found long ago", "foundAt", 1000.0, true},
  };
  for (const auto& c : cases) {
    Json h = hitWith(c.member, c.value);
    // Placed last and given its own cabin, so back() finds it whether or not the hit before it was
    // dropped.
    Json other = validHit();
    other["cabin"] = "first";
    auto hits = fetchReply(Json{{"hits", {h, other}}}.dump());
    ASSERT_EQ(hits.size(), c.kept ? 2u : 1u) << c.what;
    EXPECT_EQ(hits.back().cabin, "first") << c.what;  // its neighbour stays
  }
}

// One reply of very many tiny hits (most of them empty objects): read in time linear in its
// length, and at most 1,000 taken. Reading it as a tree with the reader's depth callback takes
// time that grows with the square of the number of hits: tens of seconds here.
TEST_F(CommunityTest, AReplyOfManyTinyHitsIsReadQuicklyAndCappedAtAThousand) {
  g_mkdir_with_parents(home.appDir().c_str(), 0700);  // the log file's folder, made by the store at start
  std::string body = R"({"hits":[)";
  // These 1,200 hits come first, then about 300,000 empty objects fill the reply up to 1 MiB. The
  // log counts 200 dropped, 1,200 less 1,000, so the empty objects are not part of that number.
  for (int i = 1; i <= 1200; ++i) {
    if (i > 1) body += ',';
    body += R"({"key":"2025-03-14-OSL-BKK-SK)" + std::to_string(i) + R"(","cabin":"c","route":"r","travelDate":"2025-03-14"})";
  }
  while (body.size() < 1024 * 1024) body += ",{}";
  body += "]}";
  auto started = std::chrono::steady_clock::now();
  auto hits = fetchReply(body);
  auto took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(hits.size(), 1000u);
  EXPECT_EQ(hits.front().key, "2025-03-14-OSL-BKK-SK1");
  EXPECT_EQ(hits.back().key, "2025-03-14-OSL-BKK-SK1000");
  EXPECT_LT(took, 3s);  // a bound far above the linear time (a tenth of a second here)
  std::string log = test::readFile(TLLog::path());
  EXPECT_NE(log.find("delte treff: tok de foerste 1000 treff av svaret, 200 ble droppet"), std::string::npos) << log;
}

// The largest reply taken, 8 MiB of the smallest hits that count, still comes and goes quickly.
TEST_F(CommunityTest, AnEightMebibyteReplyOfSmallHitsIsReadQuickly) {
  std::string body = R"({"hits":[)";
  std::size_t n = 0;
  // A hit is 61 bytes, so the last one with its comma and the closing "]}" adds at most 64.
  // Stopping 100 bytes short therefore keeps the body under the cap, beyond which it would be
  // dropped unread.
  while (body.size() < 8 * 1024 * 1024 - 100) {
    if (n++) body += ',';
    body += R"({"key":"k","cabin":"c","route":"r","travelDate":"2025-03-14"})";
  }
  body += "]}";
  auto started = std::chrono::steady_clock::now();
  auto hits = fetchReply(body);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);  // its square-time reading took 7 s
  // All the hits share one key and cabin, so this also shows that duplicates are not merged before
  // the limit is applied.
  EXPECT_EQ(hits.size(), 1000u);
}

TEST_F(CommunityTest, DeepNestingInsideAHitCountsAsMissing) {
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string body = Json{{"hits", {validHit()}}}.dump();
  // The 8 skips the text "seats" with its quotes and colon, so just the digit is replaced. The
  // brackets are balanced and the body stays valid JSON, and the reader must get past them to
  // reach travelDate, without which the hit would be dropped.
  body.replace(body.find("\"seats\":2") + 8, 1, deep);  // "seats": [[[…]]]
  auto hits = fetchReply(body);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].seats, 0);
  EXPECT_EQ(hits[0].points, 45000);
}

TEST_F(CommunityTest, NumbersBeyondADoubleCountAsMissing) {
  Json h = validHit();
  // The JSON library cannot write numbers beyond a double, so distinct markers are written first
  // and swapped in the finished text. The three overflowing forms are a plain exponent, a negative
  // one with "E+", and 400 digits with no exponent at all.
  h["foundAt"] = 111.5;
  h["points"] = 222.5;
  h["seats"] = 333.5;
  Json other = validHit();
  other["cabin"] = "first";
  other["foundAt"] = 444.5;
  std::string body = Json{{"hits", {h, other}}}.dump();
  body.replace(body.find("111.5"), 5, "1e400");
  body.replace(body.find("222.5"), 5, "-1.5E+999");
  body.replace(body.find("333.5"), 5, std::string(400, '9'));
  body.replace(body.find("444.5"), 5, "2e-400");  // too small: reads as 0
  auto hits = fetchReply(body);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].foundAt, 0);
  EXPECT_EQ(hits[0].points, 0);
  EXPECT_EQ(hits[0].seats, 0);
  EXPECT_EQ(hits[0].fromCity, "Oslo");
  EXPECT_EQ(hits[1].foundAt, 0);
}

TEST_F(CommunityTest, NumberLikeTextInsideStringsIsLeftAlone) {
  Json h = validHit();
  // The text itself holds a backslash followed by a quote, which JSON writes as \\\". Code that
  // looked for numbers and misjudged these escapes would think the string had ended and alter the
  // 9e999 after it.
  h["flight"] = "1e400 \\\" 9e999";
  auto hits = fetchReply(Json{{"hits", {h}}}.dump());
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].flight, "1e400 \\\" 9e999");
}

TEST_F(CommunityTest, InvalidUtf8BecomesValidText) {
  std::string body = Json{{"hits", {validHit()}}}.dump();
  // Neither byte can occur in UTF-8. Each becomes one replacement character, so two are expected,
  // and the hit is kept.
  body.replace(body.find("Oslo"), 4, "Os\xff\xfelo");
  auto hits = fetchReply(body);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].fromCity, "Os\uFFFD\uFFFDlo");
}

TEST_F(CommunityTest, IdsFollowTheFareCabinKey) {
  Json other = validHit();
  other["cabin"] = "first";
  Json again = validHit();
  again["seats"] = 9;
  auto hits = fetchReply(Json{{"hits", {validHit(), again, other}}}.dump());
  ASSERT_EQ(hits.size(), 3u);
  // The two differ in seats, 2 against 9, yet share an id, while a change of cabin alone gives
  // another one.
  EXPECT_EQ(hits[0].id, hits[1].id);
  EXPECT_NE(hits[0].id, hits[2].id);
  EXPECT_EQ(hits[0].seats, 2);  // both kept, in the reply's order
  EXPECT_EQ(hits[1].seats, 9);
}

TEST_F(CommunityTest, BookingLinksOnlyLeadToTheAirlinesSite) {
  struct Case {
    std::string link;
    bool kept;
  };
  // The host has to match on a label boundary: "evilexample-air.test" ends in the right letters
  // but lacks the dot. User names before "@" are refused even with the right host, and so are
  // backslashes, which some URL readers treat as slashes and so see a different host.
  const std::vector<Case> cases = {
      {"https://www.example-air.test/book/flights/?search=a", true},
      {"HTTPS://WWW.Example-Air.TEST/book", true},
      {"https://book.example-air.test/x", true},
      {"https://example-air.test/x", false},  // the bare domain is neither the host nor under it
      {"https://www.example-air.test:8443/x", true},
      {"http://www.example-air.test/x", false},  // not the site's scheme
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<script>", false},
      {"https://evil.test/x", false},
      {"https://evilexample-air.test/x", false},
      {"https://www.example-air.test.evil.test/x", false},
      {"https://www.example-air.test@evil.test/x", false},
      {"https://user:pw@www.example-air.test/x", false},
      {"https://evil.test\\www.example-air.test/", false},
      {"https://evil.test\\@www.example-air.test/", false},
      {" https://www.example-air.test/x", false},
      {"https://www.example-air.test/x\ny", false},
      {"//www.example-air.test/x", false},
      {"/book/flights", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // A kept link comes back exactly as given, capitals included; a refused one becomes an empty
    // text.
    EXPECT_EQ(safeBookingURL(c.link), c.kept ? c.link : "") << c.link;
  }
  // And through a fetch, where the link comes from.
  Json h = validHit();
  h["bookingUrl"] = "javascript:alert(document.cookie)";
  auto hits = fetchReply(Json{{"hits", {h}}}.dump());
  // A refused link empties the member but does not drop the hit.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].bookingURL, "");
}

}  // namespace
}  // namespace tv
