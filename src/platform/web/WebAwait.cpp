// The awaited WebKitGTK calls: each starts the *_async call through gioAsync and reads its *_finish.
#include "platform/web/WebAwait.hpp"

#include <libsoup/soup.h>

#include "platform/GioAwait.hpp"
#include "platform/HostRules.hpp"

namespace tv::web {

namespace {

// Owns one libsoup cookie for the length of a call.
struct SoupCookieRef {
  SoupCookie* p;
  explicit SoupCookieRef(SoupCookie* c) : p(c) {}
  // A copy would free the same cookie twice.
  SoupCookieRef(const SoupCookieRef&) = delete;
  ~SoupCookieRef() {
    if (p) soup_cookie_free(p);
  }
};

}  // namespace

// The parameters are taken by value so that the coroutine frame keeps the view and both strings
// alive while the call is pending. A failed evaluation and a result that is not a string both give
// nullopt: `1 + 1` gives nullopt, `String(1 + 1)` gives "2", and an empty string still counts as a
// value.
Task<std::optional<std::string>> evaluateText(GRef<WebKitWebView> view, std::string script, std::string world) {
  auto res = co_await gioAsync([&](GCancellable* c, GAsyncReadyCallback cb, gpointer data) {
    // An empty world name is passed as null, which runs the script in the page's default world.
    webkit_web_view_evaluate_javascript(view.get(), script.c_str(), static_cast<gssize>(script.size()),
                                        world.empty() ? nullptr : world.c_str(), nullptr, c, cb, data);
  });
  GError* err = nullptr;
  JSCValue* v = webkit_web_view_evaluate_javascript_finish(view.get(), res.get(), &err);
  g_clear_error(&err);
  if (!v) co_return std::nullopt;
  std::optional<std::string> out;
  if (jsc_value_is_string(v)) {
    char* s = jsc_value_to_string(v);
    // Copied first, because the C string is ours to free just below.
    if (s) out = s;
    g_free(s);
  }
  g_object_unref(v);
  co_return out;
}

// A failed fetch gives an empty vector, the same as a store without cookies.
Task<std::vector<Cookie>> allCookies(GRef<WebKitCookieManager> store) {
  auto res = co_await gioAsync([&](GCancellable* c, GAsyncReadyCallback cb, gpointer data) {
    webkit_cookie_manager_get_all_cookies(store.get(), c, cb, data);
  });
  GError* err = nullptr;
  GList* list = webkit_cookie_manager_get_all_cookies_finish(store.get(), res.get(), &err);
  g_clear_error(&err);
  std::vector<Cookie> out;
  for (GList* l = list; l; l = l->next) out.push_back(fromSoup(static_cast<SoupCookie*>(l->data)));
  // The finish call hands over both the links and the cookies, so both are freed here, after the
  // conversion.
  g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
  co_return out;
}

Task<bool> addCookie(GRef<WebKitCookieManager> store, Cookie cookie) {
  // Lives in the coroutine frame, so the cookie stays valid across the wait and is freed on every
  // way out, cancellation included.
  SoupCookieRef c(toSoup(cookie));
  if (!c.p) co_return false;
  auto res = co_await gioAsync([&](GCancellable* cancel, GAsyncReadyCallback cb, gpointer data) {
    webkit_cookie_manager_add_cookie(store.get(), c.p, cancel, cb, data);
  });
  GError* err = nullptr;
  bool ok = webkit_cookie_manager_add_cookie_finish(store.get(), res.get(), &err);
  g_clear_error(&err);
  co_return ok;
}

Task<bool> deleteCookie(GRef<WebKitCookieManager> store, Cookie cookie) {
  SoupCookieRef c(toSoup(cookie));
  // A cookie that toSoup cannot convert ends here with false, before WebKit is called.
  if (!c.p) co_return false;
  auto res = co_await gioAsync([&](GCancellable* cancel, GAsyncReadyCallback cb, gpointer data) {
    webkit_cookie_manager_delete_cookie(store.get(), c.p, cancel, cb, data);
  });
  GError* err = nullptr;
  bool ok = webkit_cookie_manager_delete_cookie_finish(store.get(), res.get(), &err);
  g_clear_error(&err);
  co_return ok;
}

namespace {

// Owns the list of website data records of one fetch (`records`), or only the links of a list
// whose records another list owns.
struct WebsiteDataList {
  GList* list = nullptr;
  bool records = true;
  WebsiteDataList() = default;
  WebsiteDataList(const WebsiteDataList&) = delete;
  ~WebsiteDataList() {
    if (records) {
      g_list_free_full(list, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
    } else {
      // Frees the links alone; the records are released once, by the list that owns them.
      g_list_free(list);
    }
  }
};

}  // namespace

// Works in two waits: fetch every record of the given types, then remove those whose name lies
// within the domain. The result is true only when a removal ran and succeeded; a failed fetch and
// a domain with no records both give false.
Task<bool> removeWebsiteData(GRef<WebKitWebsiteDataManager> manager, WebKitWebsiteDataTypes types, std::string domain) {
  WebKitWebsiteDataManager* m = manager.get();
  auto listed = co_await gioAsync([=](GCancellable* c, GAsyncReadyCallback cb, gpointer data) {
    webkit_website_data_manager_fetch(m, types, c, cb, data);
  });
  GError* err = nullptr;
  WebsiteDataList all;
  all.list = webkit_website_data_manager_fetch_finish(m, listed.get(), &err);
  // Success is read from the error, not the list, because an empty GList is itself a null pointer.
  const bool fetched = err == nullptr;
  g_clear_error(&err);
  if (!fetched) co_return false;
  // Borrows its records from `all`, which must therefore stay alive until the removal has
  // finished.
  WebsiteDataList mine;
  mine.records = false;
  for (GList* l = all.list; l; l = l->next) {
    auto* d = static_cast<WebKitWebsiteData*>(l->data);
    // Records without a name are passed over. Prepending reverses the order, which does not matter
    // for removal, and avoids walking the list for each insertion.
    if (const char* name = webkit_website_data_get_name(d); name && hostRules::isWithinDomain(name, domain)) mine.list = g_list_prepend(mine.list, d);
  }
  if (!mine.list) co_return false;
  GList* chosen = mine.list;
  auto removed = co_await gioAsync([=](GCancellable* c, GAsyncReadyCallback cb, gpointer data) {
    webkit_website_data_manager_remove(m, types, chosen, c, cb, data);
  });
  // `err` can be reused because g_clear_error set it back to null; GLib requires that before
  // another call may fill it.
  bool ok = webkit_website_data_manager_remove_finish(m, removed.get(), &err);
  g_clear_error(&err);
  co_return ok;
}

}  // namespace tv::web
