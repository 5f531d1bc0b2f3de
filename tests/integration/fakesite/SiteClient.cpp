// The proxy client of the HTTP-level tests.
#include "SiteClient.hpp"

#include "RunTask.hpp"
#include "platform/GioAwait.hpp"

namespace tv::test {

namespace {

// Sends HTTP requests through the fake site's proxy and copies the answers into plain structs. get
// and post build a message for send, which runs the loop until exchange is done, while getLater
// spawns the same exchange and leaves the caller a PendingReply to watch. Requests of one client
// share its session and cookie jar, so a cookie set by one answer can go out with the next
// request. Two free functions pick values out of addresses and pages.
Task<SiteReply> exchange(GRef<SoupSession> session, GRef<SoupMessage> msg) {
  SiteReply reply;
  auto op = gioAsync([&](GCancellable* c, GAsyncReadyCallback cb, gpointer d) {
    soup_session_send_and_read_async(session.get(), msg.get(), G_PRIORITY_DEFAULT, c, cb, d);
  });
  auto res = co_await op;
  GError* err = nullptr;
  GBytes* bytes = soup_session_send_and_read_finish(session.get(), res.get(), &err);
  // Without an answer the reply goes back as it was made, with status 0 and empty texts.
  if (!bytes) {
    takeError(err);
    co_return reply;
  }
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  if (data) reply.body.assign(data, size);
  g_bytes_unref(bytes);
  reply.status = static_cast<int>(soup_message_get_status(msg.get()));
  SoupMessageHeaders* h = soup_message_get_response_headers(msg.get());
  if (const char* loc = soup_message_headers_get_one(h, "Location")) reply.location = loc;
  SoupMessageHeadersIter it;
  soup_message_headers_iter_init(&it, h);
  const char *name, *value;
  // Set-Cookie may occur several times in one answer, so the headers are walked and each value is
  // kept apart. Header names compare without regard to case.
  while (soup_message_headers_iter_next(&it, &name, &value)) {
    if (g_ascii_strcasecmp(name, "Set-Cookie") == 0) reply.setCookies.emplace_back(value);
  }
  // libsoup moves the message's address along as it follows redirects, so this is where the last
  // request went.
  gchar* u = g_uri_to_string(soup_message_get_uri(msg.get()));
  reply.finalUrl = u;
  g_free(u);
  co_return reply;
}

// The shared pointer is held by value, so the result outlives a caller that drops its copy. The
// reply is stored before done is set.
Task<void> fill(GRef<SoupSession> session, GRef<SoupMessage> msg, std::shared_ptr<PendingReply> out) {
  out->reply = co_await exchange(session, msg);
  out->done = true;
}

}  // namespace

SiteClient::SiteClient(const FakeSite& site) {
  session_ = GRef<SoupSession>::adopt(soup_session_new());
  GProxyResolver* resolver = g_simple_proxy_resolver_new(site.proxyUrl().c_str(), nullptr);
  soup_session_set_proxy_resolver(session_.get(), resolver);
  g_object_unref(resolver);
  jar_ = GRef<SoupCookieJar>::adopt(soup_cookie_jar_new());
  soup_session_add_feature(session_.get(), SOUP_SESSION_FEATURE(jar_.get()));
}

// Takes over the caller's reference to the message.
SiteReply SiteClient::send(SoupMessage* m, bool follow) {
  auto msg = GRef<SoupMessage>::adopt(m);
  if (!follow) soup_message_add_flags(msg.get(), SOUP_MESSAGE_NO_REDIRECT);
  return runTask(exchange(session_, msg), std::chrono::seconds(15));
}

SiteReply SiteClient::get(const std::string& url, bool follow) {
  return send(soup_message_new("GET", url.c_str()), follow);
}

SiteReply SiteClient::post(const std::string& url, const std::map<std::string, std::string>& fields, bool follow) {
  GHashTable* form = g_hash_table_new(g_str_hash, g_str_equal);
  // The table borrows the strings of the map and frees none of them. They are encoded into a new
  // text, which the message takes over, before the table goes.
  for (const auto& [k, v] : fields) g_hash_table_insert(form, const_cast<char*>(k.c_str()), const_cast<char*>(v.c_str()));
  SoupMessage* msg = soup_message_new_from_encoded_form("POST", url.c_str(), soup_form_encode_hash(form));
  g_hash_table_unref(form);
  return send(msg, follow);
}

std::shared_ptr<PendingReply> SiteClient::getLater(const std::string& url) {
  auto out = std::make_shared<PendingReply>();
  auto msg = GRef<SoupMessage>::adopt(soup_message_new("GET", url.c_str()));
  soup_message_add_flags(msg.get(), SOUP_MESSAGE_NO_REDIRECT);
  spawn("get", fill(session_, msg, out));
  return out;
}

std::vector<JarCookie> SiteClient::cookies() const {
  std::vector<JarCookie> out;
  GSList* all = soup_cookie_jar_all_cookies(jar_.get());
  for (GSList* l = all; l; l = l->next) {
    auto* c = static_cast<SoupCookie*>(l->data);
    out.push_back({soup_cookie_get_name(c), soup_cookie_get_value(c), soup_cookie_get_domain(c),
                   soup_cookie_get_path(c), soup_cookie_get_http_only(c) != 0, soup_cookie_get_secure(c) != 0,
                   soup_cookie_get_expires(c) == nullptr});
  }
  g_slist_free_full(all, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
  return out;
}

// The pointer leads into cache_, so it holds only until the next call of this method. Null means
// no cookie has that name.
const JarCookie* SiteClient::cookie(const std::string& name) const {
  cache_ = cookies();
  for (const auto& c : cache_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::string queryItem(const std::string& url, const std::string& name) {
  // The query stays encoded until it has been split at "&", and the values are decoded after that.
  // In "a=1%262&b=3" the item a is therefore "1&2".
  GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_ENCODED_QUERY, nullptr);
  if (!uri) return {};
  std::string out;
  if (const char* q = g_uri_get_query(uri)) {
    GHashTable* items = g_uri_parse_params(q, -1, "&", G_URI_PARAMS_NONE, nullptr);
    if (items) {
      if (auto* v = static_cast<const char*>(g_hash_table_lookup(items, name.c_str()))) out = v;
      g_hash_table_unref(items);
    }
  }
  g_uri_unref(uri);
  return out;
}

// For action="/x?state=abc" this gives "abc". Without a closing quote the rest of the text is
// returned, and without the key an empty one.
std::string formState(const std::string& html) {
  const std::string key = "?state=";
  size_t p = html.find(key);
  if (p == std::string::npos) return {};
  p += key.size();
  size_t e = html.find('"', p);
  return html.substr(p, e - p);
}

}  // namespace tv::test
