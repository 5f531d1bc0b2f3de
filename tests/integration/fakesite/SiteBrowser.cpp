// The web view of the page tests: proxy session, window, loads, evaluation and cookies.
#include "SiteBrowser.hpp"

#include "RunTask.hpp"
#include "platform/GioAwait.hpp"

namespace tv::test {

namespace {

// Drives a WebKit view through the fake site's proxy and turns its callbacks into calls that
// block. The two coroutines here wrap WebKit's asynchronous calls, and eval and cookies run them
// on the loop with a limit of ten seconds. Loading works by flags instead: load clears them, the
// signal handlers set them while the loop spins, and load then reads them. The session belongs to
// the browser object, so pages loaded one after another share their cookies.
Task<std::optional<std::string>> evaluate(WebKitWebView* view, std::string js) {
  auto op = gioAsync([&](GCancellable* c, GAsyncReadyCallback cb, gpointer d) {
    webkit_web_view_evaluate_javascript(view, js.c_str(), -1, nullptr, nullptr, c, cb, d);
  });
  auto res = co_await op;
  GError* err = nullptr;
  JSCValue* v = webkit_web_view_evaluate_javascript_finish(view, res.get(), &err);
  // A script that throws gives no value, which callers see as nullopt. A script whose value is
  // undefined still succeeds, with the text "undefined".
  if (!v) {
    takeError(err);
    co_return std::nullopt;
  }
  gchar* s = jsc_value_to_string(v);
  std::optional<std::string> out;
  if (s) out = s;
  g_free(s);
  g_object_unref(v);
  co_return out;
}

Task<std::vector<BrowserCookie>> allCookies(WebKitCookieManager* mgr) {
  auto op = gioAsync([&](GCancellable* c, GAsyncReadyCallback cb, gpointer d) {
    webkit_cookie_manager_get_all_cookies(mgr, c, cb, d);
  });
  auto res = co_await op;
  std::vector<BrowserCookie> out;
  GList* list = webkit_cookie_manager_get_all_cookies_finish(mgr, res.get(), nullptr);
  for (GList* l = list; l; l = l->next) {
    auto* c = static_cast<SoupCookie*>(l->data);
    // The strings are copied before the list and its cookies are freed below. A cookie without an
    // expiry date counts as a session cookie.
    out.push_back({soup_cookie_get_name(c), soup_cookie_get_value(c), soup_cookie_get_domain(c),
                   soup_cookie_get_http_only(c) != 0, soup_cookie_get_secure(c) != 0,
                   soup_cookie_get_expires(c) == nullptr});
  }
  g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
  co_return out;
}

}  // namespace

SiteBrowser::SiteBrowser(const FakeSite& site) {
  static bool gtkReady = gtk_init_check();
  (void)gtkReady;
  session_ = webkit_network_session_new_ephemeral();
  WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new(site.proxyUrl().c_str(), nullptr);
  webkit_network_session_set_proxy_settings(session_, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
  webkit_network_proxy_settings_free(proxy);
  // The network session can be set only at construction. Sinking the floating reference then gives
  // this object its own hold on the view, beside the window's.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session_, nullptr));
  g_object_ref_sink(view_);
  g_signal_connect(view_, "load-changed", G_CALLBACK(&SiteBrowser::onLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(&SiteBrowser::onLoadFailed), this);
  window_ = gtk_window_new();
  gtk_window_set_default_size(GTK_WINDOW(window_), 1280, 888);
  gtk_window_set_child(GTK_WINDOW(window_), GTK_WIDGET(view_));
  gtk_window_present(GTK_WINDOW(window_));
}

SiteBrowser::~SiteBrowser() {
  // The handlers carry this object as their data, so they go before teardown can emit anything.
  // Destroying the window drops its hold on the view, and ours is released after that.
  g_signal_handlers_disconnect_by_data(view_, this);
  gtk_window_destroy(GTK_WINDOW(window_));
  g_object_unref(view_);
  g_object_unref(session_);
  spinFor(std::chrono::milliseconds(20));
}

void SiteBrowser::onLoadChanged(WebKitWebView*, WebKitLoadEvent ev, gpointer self) {
  if (ev == WEBKIT_LOAD_FINISHED) static_cast<SiteBrowser*>(self)->finished_ = true;
}

gboolean SiteBrowser::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer self) {
  static_cast<SiteBrowser*>(self)->failed_ = true;
  return FALSE;
}

bool SiteBrowser::load(const std::string& url, std::chrono::milliseconds timeout) {
  // Flags left over from an earlier load would end the wait at once.
  finished_ = failed_ = false;
  webkit_web_view_load_uri(view_, url.c_str());
  // A failed load also ends with FINISHED; the flag tells them apart.
  return spinUntil([&] { return finished_; }, timeout) && !failed_;
}

std::optional<std::string> SiteBrowser::eval(const std::string& js) {
  return runTask(evaluate(view_, js), std::chrono::seconds(10));
}

// An exception counts as not yet true. The deadline is checked between evaluations, so a slow one
// can run past it.
bool SiteBrowser::waitFor(const std::string& js, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (eval(js) == "true") return true;
    spinFor(std::chrono::milliseconds(50));
  }
  return false;
}

std::string SiteBrowser::uri() const {
  const char* u = webkit_web_view_get_uri(view_);
  return u ? u : "";
}

std::vector<BrowserCookie> SiteBrowser::cookies() {
  return runTask(allCookies(webkit_network_session_get_cookie_manager(session_)), std::chrono::seconds(10));
}

std::optional<BrowserCookie> SiteBrowser::cookie(const std::string& name) {
  for (auto& c : cookies()) {
    if (c.name == name) return c;
  }
  return std::nullopt;
}

}  // namespace tv::test
