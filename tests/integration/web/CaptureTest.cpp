// Leg capture against the real web view and the fake website: the page's own data request fills
// the capture slot; supersede, time-out, error answers and the probe.
#include <gtest/gtest.h>

#include "WebTestEnv.hpp"
#include "engine/web/PageLoader.hpp"
#include "models/DateFmt.hpp"
#include "platform/HostRules.hpp"
#include "platform/Spawn.hpp"
#include "platform/web/LoadEvents.hpp"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

// Starts the engine and signs in to the fake website before each test, so a capture meets a live
// session unless the test lapses it. Most tests run a capture to its end and look at its text and
// at the requests the site recorded. Where something must happen while a capture waits, the test
// spawns it as a task, keeps the event loop turning and reads the result once it lands. Faults set
// on the site must be in place before the capture loads its page.
class CaptureTest : public WebTest {
protected:
  void SetUp() override {
    startEngine();
    signIn();
  }

  // Starts a capture as its own task; the result lands in `out`.
  static Task<void> captureInto(SASEngine* e, std::string o, std::string d, std::string day, ResponseForm form,
                                double timeout, std::optional<std::optional<std::string>>* out) {
    // The strings come by value and so live in the coroutine's frame until the capture has ended;
    // references to a caller's temporaries would dangle at the first suspension.
    auto capture = SASEngineTestPeer(*e).capture(o, d, day, form, timeout);
    // A filled outer optional means the capture has ended, and the inner one tells whether it
    // brought text. `out` is written late, so it must outlive the task.
    out->emplace(co_await std::move(capture));
  }
};

TEST_F(CaptureTest, LoadsTheLegsOwnPageAndReturnsItsResponseUnparsed) {
  site.setData(DataForm::Offers, "OSL", "CPH", "", site.fixture("offers-one-flight.json"));
  // Drops the sign-in's requests, so that the page count below belongs to the capture alone.
  site.clearRequests();
  auto text = runTask(peer().capture("OSL", "CPH", day(), ResponseForm::offers, 8), 15s);
  ASSERT_TRUE(text);
  // Looks for the id with its JSON quotes, for day 20300101 `"SK1467-20300101"`, which is found
  // only in the body as it was sent.
  EXPECT_NE(text->find("\"SK1467-" + day() + "\""), std::string::npos);
  auto pages = site.requestsTo(site.hosts().site, "/book/flights/");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].param("search"), "OW_OSL-CPH-" + day() + "_a1c0i0y0");
  EXPECT_EQ(pages[0].param("bookingFlow"), "points");
  // A finished capture must leave both the leg and the waiting slot empty, or a later answer could
  // be matched against an old leg.
  EXPECT_FALSE(peer().pendingLeg());
  EXPECT_FALSE(peer().hasPendingCapture());

  // Lower-case codes and a day without dashes go in; the page address must carry OSL, BKK and
  // 2025-03-15. The award form has a page path of its own, so the earlier offers request does not
  // disturb the count.
  auto award = runTask(peer().capture("osl", "bkk", "20250315", ResponseForm::award, 8), 15s);
  ASSERT_TRUE(award);
  auto awardPages = site.requestsTo(site.hosts().site, "/booking/award/flights");
  ASSERT_EQ(awardPages.size(), 1u);
  EXPECT_EQ(awardPages[0].query, "origin=OSL&destination=BKK&outboundDate=2025-03-15&adults=1");
}

TEST_F(CaptureTest, ANeighbouringDaysResponseDoesNotResolveTheCapture) {
  // The two bodies differ only in `which`, so the text itself shows which day's answer resolved
  // the capture.
  site.faults().neighbourDayFirst = true;
  site.setData(DataForm::Award, "OSL", "BKK", day(-1), R"({"outboundFlights":[],"which":"before"})");
  site.setData(DataForm::Award, "OSL", "BKK", day(), R"({"outboundFlights":[],"which":"own"})");
  auto text = runTask(peer().capture("OSL", "BKK", day(), ResponseForm::award, 8), 15s);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"own\""), std::string::npos);
}

TEST_F(CaptureTest, AnErrorAnswerEndsTheCaptureAtOnceWithNoText) {
  site.faults().data401 = true;
  auto started = std::chrono::steady_clock::now();
  auto text = runTask(peer().capture("OSL", "CPH", day(), ResponseForm::offers, 30), 40s);
  EXPECT_FALSE(text);
  // The capture could wait 30 s; ending within 10 s shows that the 401 ended it and not the
  // time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_FALSE(peer().pendingLeg());
}

// A lapsed session's data request sent on to the sign-in page, which answers 200: that page is no
// data. The page's own fetch reports the address it asked for, so only the final address tells.
TEST_F(CaptureTest, ADataRequestRedirectedToTheSignInPageIsNoData) {
  site.faults().lapsedDataRedirects = true;
  site.lapseSession();
  // Pages may ask by fetch or by XMLHttpRequest, and a redirected answer must be refused in both
  // cases.
  for (RequestStyle style : {RequestStyle::Fetch, RequestStyle::Xhr}) {
    SCOPED_TRACE(style == RequestStyle::Fetch ? "fetch" : "xhr");
    site.setRequestStyle(DataForm::Award, style);
    site.clearRequests();
    auto text = runTask(peer().capture("OSL", "BKK", day(), ResponseForm::award, 3), 15s);
    EXPECT_FALSE(text);
    EXPECT_FALSE(peer().pendingLeg());
    // Proves that the data request did end on the sign-in page with a 200. Without it, a page that
    // sent no request would give the same empty result.
    auto sent = site.requestsTo(site.hosts().site, "/logg-inn");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].status, 200);
  }
}

// Every frame reaches the handler, an advertisement's too; it must not answer the page's leg,
// neither through its own copy of the hook nor by posting to the handler itself.
TEST_F(CaptureTest, AForeignFrameCannotAnswerTheLeg) {
  site.faults().dataDelayMs = 1500;  // the frame's answer comes well before the page's own
  site.setData(DataForm::Award, "OSL", "BKK", "", site.fixture("award-one-flight.json"));
  site.setData(DataForm::Offers, "OSL", "BKK", "", site.fixture("offers-one-flight.json"));
  std::vector<CapturedResponse> taken;
  // Listens beside the capture's own result, so a forged body that is signalled but not returned
  // as the text is caught as well.
  peer().signalCaptured().connect([&](const CapturedResponse& r) { taken.push_back(r); });
  for (ForgedFrame mode : {ForgedFrame::fetches, ForgedFrame::posts}) {
    for (bool award : {true, false}) {
      SCOPED_TRACE(std::string(mode == ForgedFrame::fetches ? "fetches" : "posts") + (award ? " award" : " offers"));
      site.faults().forgedFrame = mode;
      site.clearRequests();
      taken.clear();
      auto text = runTask(peer().capture("OSL", "BKK", day(), award ? ResponseForm::award : ResponseForm::offers, 8), 15s);
      ASSERT_TRUE(text);
      EXPECT_EQ(text->find("forgedBy"), std::string::npos);
      // Absence of the forged mark is not enough: the text must also hold something known from the
      // fixture of the form asked for.
      EXPECT_NE(text->find(award ? "\"isSoldOut\"" : "SK1467-"), std::string::npos);
      for (const auto& r : taken) EXPECT_EQ(r.body.find("forgedBy"), std::string::npos) << r.url;
      ASSERT_EQ(site.countRequests(site.hosts().thirdParty, "/slot.js"), 1u);  // the frame did run
      // In this mode the frame asks its own host for the same path as the page's data request, so
      // the path alone cannot tell the two answers apart.
      if (mode == ForgedFrame::fetches) {
        EXPECT_EQ(site.countRequests(site.hosts().thirdParty, award ? "/award-api/flights" : "/api/offers/flights"), 1u);
      }
    }
  }
}

TEST_F(CaptureTest, NoDataRequestOrADroppedConnectionEndsAtTheTimeOut) {
  for (bool drop : {false, true}) {
    SCOPED_TRACE(drop);
    // Exactly one fault is on in each round: first the page sends no data request, then the
    // connection is dropped.
    site.faults().noDataRequest = !drop;
    site.faults().dropConnection = drop;
    auto started = std::chrono::steady_clock::now();
    auto text = runTask(peer().capture("OSL", "CPH", day(), ResponseForm::offers, 1.5), 15s);
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(text);
    // The capture waits 1.5 s; the bound of 1400 ms leaves 100 ms for timer inaccuracy while still
    // ruling out an early end.
    EXPECT_GE(took, 1400ms);
    EXPECT_FALSE(peer().pendingLeg());
  }
}

TEST_F(CaptureTest, ANewerCaptureEndsTheWaitingOneAtOnce) {
  // Holds the data back for 1.5 s, so the first capture is still waiting when the second starts
  // about 100 ms later.
  site.faults().dataDelayMs = 1500;
  std::optional<std::optional<std::string>> first, second;
  auto a = spawn("first", captureInto(engine.get(), "OSL", "CPH", day(), ResponseForm::offers, 20, &first));
  spinFor(100ms);
  auto b = spawn("second", captureInto(engine.get(), "OSL", "BKK", day(), ResponseForm::award, 20, &second));
  // One second is shorter than both the 1.5 s data delay and the 20 s time-out, so only the newer
  // capture can have ended the first.
  ASSERT_TRUE(spinUntil([&] { return first.has_value(); }, 1000ms));  // before the newer page has loaded
  EXPECT_FALSE(*first);
  ASSERT_TRUE(spinUntil([&] { return second.has_value(); }, 15s));
  EXPECT_TRUE(*second);
}

TEST_F(CaptureTest, ResponsesWithoutAWaitingCaptureAreDropped) {
  // Another leg's answer, or one that comes after the time-out, leaves the slot as it is.
  peer().resumeCapture({"/api/offers/flights?from=OSL&to=CPH&outDate=20300101", std::nullopt, "late", 200});
  EXPECT_FALSE(peer().hasPendingCapture());
  // The page stays silent, which leaves the hand-made responses below as the only possible
  // answers.
  site.faults().noDataRequest = true;
  std::optional<std::optional<std::string>> got;
  auto t = spawn("c", captureInto(engine.get(), "OSL", "CPH", "20300101", ResponseForm::offers, 20, &got));
  // Lets the spawned capture run far enough to be waiting before responses are handed to it.
  spinFor(50ms);
  // Right route and day but the award form, while the waiting leg is of the offers form.
  peer().resumeCapture({"/award-api/flights?origin=OSL&destination=CPH&outboundDate=20300101", std::nullopt, "award", 200});
  // Right form and route but one day late, 20300102 against 20300101.
  peer().resumeCapture({"/api/offers/flights?from=OSL&to=CPH&outDate=20300102", std::nullopt, "other day", 200});
  spinFor(50ms);
  EXPECT_FALSE(got.has_value());
  // Matching ignores the case of parameter names and airport codes and accepts a dashed day:
  // 2030-01-01 equals 20300101.
  peer().resumeCapture({"/api/offers/flights?FROM=osl&To=cph&OUTDATE=2030-01-01", std::nullopt, "", 200});
  ASSERT_TRUE(spinUntil([&] { return got.has_value(); }, 2s));
  // An empty body with status 200 is still an answer: the result holds an empty string, which
  // differs from no text.
  EXPECT_EQ(*got, std::optional<std::string>(""));
}

TEST_F(CaptureTest, ProbeAnswersWhetherTheSessionBringsData) {
  EXPECT_TRUE(runTask(peer().probeLogin(), 15s));
  // The probe asks for the next day in the undashed form, so 2030-01-01 becomes 20300101 before
  // the comparison.
  std::string tomorrow = DateFmt::iso.format(dateNow() + 86400);
  std::erase(tomorrow, '-');
  auto probes = site.requestsTo(site.hosts().site, "/api/offers/flights");
  ASSERT_FALSE(probes.empty());
  EXPECT_EQ(probes.back().param("outDate"), tomorrow);
  site.lapseSession();
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(runTask(peer().probeLogin(), 15s));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);  // the 401 ends it, not the time-out
}

TEST_F(CaptureTest, AnOwnLoadThatDoesNotCommitIsStoppedByItsTimer) {
  EngineTimings t = fastTimings();
  t.pageLoadTimeout = 1;
  peer().setTimings(t);
  // The redirect takes 4 s and the wait below gives up after 3 s, so a load that has ended by then
  // was stopped by the 1 s timer.
  site.faults().slowLoginRedirectMs = 4000;
  auto serial = peer().loader().load(site.loginUrl());
  EXPECT_TRUE(peer().loader().timerRunning());
  ASSERT_TRUE(spinUntil([&] { return !webkit_web_view_is_loading(peer().webView()); }, 3s));
  EXPECT_FALSE(peer().loader().committed(serial));
  EXPECT_FALSE(peer().loader().timerRunning());
}

TEST_F(CaptureTest, TheTimerNeverStopsANavigationThePageStarted) {
  EngineTimings t = fastTimings();
  t.pageLoadTimeout = 1;
  peer().setTimings(t);
  auto serial = peer().loader().load(site.siteUrl() + "/");
  ASSERT_TRUE(spinUntil([&] { return peer().loader().committed(serial); }, 5s));
  EXPECT_FALSE(peer().loader().timerRunning());
  // Twice the timer's length, so a timer wrongly left running would cut this navigation off.
  site.faults().slowLoginRedirectMs = 2000;
  // With the single sign-on gone as well, the round stops at the sign-in host instead of passing
  // straight back to the website.
  site.lapseSignIn();
  site.lapseSession();
  evalPage(*engine, "location.href = '/auth/login?ui_locales=nb&returnTo=%2F'; 'ok'");
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(spinUntil(
      [&] {
        const char* uri = webkit_web_view_get_uri(peer().webView());
        return uri && hostRules::hostOf(uri) == site.hosts().signIn && !webkit_web_view_is_loading(peer().webView());
      },
      8s));
  // The navigation outlived the 1 s limit and ended only with the delayed redirect; 100 ms are
  // allowed for inaccuracy.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 1900ms);
  EXPECT_TRUE(peer().loader().committed(serial));
}

}  // namespace
}  // namespace tv::test
