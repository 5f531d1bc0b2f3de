// The engine's web view: identity, hidden layout, the capture hook's messages and the navigation record.
#include <gtest/gtest.h>

#include "WebTestEnv.hpp"
#include "engine/web/LoginWindow.hpp"
#include "engine/PageScripts.hpp"

namespace tv::test {
namespace {

using Message = CapturedResponse;

class WebViewSetupTest : public WebTest {
protected:
  void SetUp() override {
    startEngine();
    peer().signalCaptured().connect([this](const CapturedResponse& r) { messages.push_back(r); });
  }
  // Runs `js` in a page of the website and waits for `n` messages.
  bool runInSite(const std::string& js, std::size_t n, const std::string& page = "/") {
    if (!loadAndWait(*engine, site.siteUrl() + page)) return false;
    evalPage(*engine, js + "; 'ok'");
    return spinUntil([&] { return messages.size() >= n; });
  }
  std::vector<Message> messages;
};

TEST_F(WebViewSetupTest, PagesAndDataRequestsCarryTheDesktopUserAgent) {
  signIn();
  site.clearRequests();
  auto text = runTask(peer().capture("OSL", "BKK", day(), ResponseForm::award, 8), std::chrono::seconds(15));
  ASSERT_TRUE(text);
  const std::string ua =
      "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 "
      "Safari/605.1.15";
  auto pages = site.requestsTo(site.hosts().site, "/booking/award/flights");
  auto data = site.requestsTo(site.hosts().site, "/award-api/flights");
  ASSERT_FALSE(pages.empty());
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(pages.back().header("User-Agent"), ua);
  EXPECT_EQ(data.back().header("User-Agent"), ua);
  EXPECT_TRUE(logHas("ITP slaatt av for soeke-webviewen"));
}

TEST_F(WebViewSetupTest, HiddenViewLaysOutAtTheLoginWindowsWebViewArea) {
  ASSERT_TRUE(loadAndWait(*engine, site.siteUrl() + "/"));
  EXPECT_FALSE(peer().hostWindow().onScreen());
  EXPECT_EQ(evalPage(*engine, "innerWidth + 'x' + innerHeight"), "1280x888");
}

TEST_F(WebViewSetupTest, LoginWindowHoldsTheSameViewAndClosingOnlyHidesIt) {
  auto& w = peer().hostWindow();
  EXPECT_EQ(w.get_title(), "SAS — logg inn på EuroBonus");
  EXPECT_EQ(w.doneButton().get_label(), "✓ Ferdig — jeg er innlogget");
  EXPECT_EQ(gtk_widget_get_root(GTK_WIDGET(peer().webView())), GTK_ROOT(w.gobj()));
  w.showQuietly();
  ASSERT_TRUE(spinUntil([&] { return w.onScreen(); }));
  // On screen the view gets the same area below the top bar: the title bar does not take from it.
  // Only the frame that Xvfb's undecorated, uncomposited screen draws may take a few pixels.
  auto& view = *GTK_WIDGET(peer().webView());
  ASSERT_TRUE(spinUntil([&] { return w.get_height() > 0; }));
  spinFor(std::chrono::milliseconds(300));
  EXPECT_NEAR(gtk_widget_get_width(&view), 1280, 10);
  EXPECT_NEAR(gtk_widget_get_height(&view), 888, 12);
  w.close();
  ASSERT_TRUE(spinUntil([&] { return !w.onScreen(); }));
  spinFor(std::chrono::milliseconds(100));
  // Still the engine's view, still working, laid out hidden again.
  ASSERT_TRUE(loadAndWait(*engine, site.siteUrl() + "/"));
  EXPECT_EQ(evalPage(*engine, "innerWidth + 'x' + innerHeight"), "1280x888");
}

TEST_F(WebViewSetupTest, HookPostsEachFormFromFetchXhrAndFrames) {
  signIn();
  struct Case {
    DataForm form;
    RequestStyle style;
    bool award;
  };
  for (Case c : {Case{DataForm::Award, RequestStyle::Fetch, true}, Case{DataForm::Award, RequestStyle::Xhr, true},
                 Case{DataForm::Award, RequestStyle::Frame, true}, Case{DataForm::Offers, RequestStyle::Xhr, false},
                 Case{DataForm::Offers, RequestStyle::Fetch, false}, Case{DataForm::Offers, RequestStyle::Frame, false}}) {
    SCOPED_TRACE(static_cast<int>(c.style) + (c.award ? 0 : 10));
    site.setRequestStyle(c.form, c.style);
    site.setData(c.form, "OSL", "BKK", "", site.fixture(c.award ? "award-one-flight.json" : "offers-one-flight.json"));
    messages.clear();
    auto text = runTask(peer().capture("OSL", "BKK", day(), c.award ? ResponseForm::award : ResponseForm::offers, 8), std::chrono::seconds(15));
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(c.award ? "\"isSoldOut\"" : "SK1467-"), std::string::npos);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().status, 200);
    EXPECT_EQ(messages.back().body, *text);
    EXPECT_NE(messages.back().url.find(c.award ? "award-api/flights" : "api/offers/flights"), std::string::npos);
  }
}

TEST_F(WebViewSetupTest, FetchPostsTheAddressThePageAskedFor) {
  signIn();
  const std::string q = "origin=OSL&destination=BKK&outboundDate=2030-01-02";
  // A request object posts its url; an address object without one posts "" (no leg matches it);
  // a redirect to a data address posts the address asked for.
  ASSERT_TRUE(runInSite("fetch(new Request('/award-api/flights?" + q + "'))", 1));
  // Searched for rather than compared, because a request object's url is absolute and starts with
  // scheme and host.
  EXPECT_NE(messages[0].url.find("/award-api/flights?" + q), std::string::npos);
  ASSERT_TRUE(runInSite("fetch(new URL('/award-api/flights?" + q + "', location.href))", 2));
  EXPECT_EQ(messages[1].url, "");
  // The encoding keeps the inner address, with its own question mark and ampersands, together as
  // the single value of "to".
  ASSERT_TRUE(runInSite("fetch('/redirect?to=' + encodeURIComponent('/award-api/flights?" + q + "'))", 3));
  // A result of 0 from rfind at position 0 means that the text starts with this. The address is
  // posted as the page wrote it, without scheme and host.
  EXPECT_EQ(messages[2].url.rfind("/redirect?to=", 0), 0u);
  EXPECT_EQ(messages[2].status, 200);
}

TEST_F(WebViewSetupTest, ErrorAnswersPostTheirStatusAndOtherAddressesNothing) {
  // Not signed in: the data endpoint answers 401, which the hook still posts, with its status.
  ASSERT_TRUE(runInSite("fetch('/api/offers/flights?from=OSL&to=CPH&outDate=20300102'); fetch('/')", 1));
  EXPECT_EQ(messages[0].status, 401);
  EXPECT_NE(messages[0].body.find("UNAUTHORIZED"), std::string::npos);
  // The front page's answer may come after the data answer, so a message posted for it gets time
  // to arrive before the count.
  spinFor(std::chrono::milliseconds(300));
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(WebViewSetupTest, HookInstallsOncePerDocument) {
  ASSERT_TRUE(loadAndWait(*engine, site.siteUrl() + "/"));
  std::string again = pageScripts::captureHook(peer().captureKey(), site.hosts().site);
  auto same = evalPage(*engine, "var before = window.fetch; " + again + "; String(before === window.fetch && window.__tlHooked === true)");
  EXPECT_EQ(same, "true");
}

TEST_F(WebViewSetupTest, MessagesWithoutATextBodyAreDropped) {
  ASSERT_TRUE(loadAndWait(*engine, site.siteUrl() + "/"));
  evalPage(*engine,
           "var h = window.webkit.messageHandlers.sniff, k = '" + peer().captureKey() + "';"
           "h.postMessage({key: k, url: 'a', body: 5}); h.postMessage('text'); h.postMessage({key: k, url: 'b'});"
           "h.postMessage({key: k, url: 7, body: ''}); h.postMessage({key: k, url: 'c', body: 'x', status: 'bad'});"
           "'ok'");
  ASSERT_TRUE(spinUntil([&] { return messages.size() >= 2; }));
  spinFor(std::chrono::milliseconds(200));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].url, "");
  EXPECT_EQ(messages[0].body, "");
  EXPECT_EQ(messages[1].url, "c");
  EXPECT_EQ(messages[1].status, std::nullopt);
}

TEST_F(WebViewSetupTest, NavigationsRecordTheirHostsInLowerCase) {
  ASSERT_TRUE(loadAndWait(*engine, "http://WWW.NORDFLY.TEST/"));
  ASSERT_TRUE(loadAndWait(*engine, site.quickSignInUrl()));
  const auto& hosts = peer().navHosts();
  EXPECT_TRUE(hosts.count("www.nordfly.test"));
  EXPECT_TRUE(hosts.count(site.hosts().signIn));  // a server redirect through the sign-in host
  for (const auto& h : hosts) EXPECT_EQ(h, [&] {
      std::string l = h;
      for (char& c : l) c = static_cast<char>(g_ascii_tolower(c));
      return l;
    }());
  std::size_t before = hosts.size();
  ASSERT_TRUE(loadAndWait(*engine, "about:blank"));
  EXPECT_EQ(peer().navHosts().size(), before);
}

}  // namespace
}  // namespace tv::test
