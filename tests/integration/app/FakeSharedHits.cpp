// The application runs' shared-hits service: records each request, answers with no shared hits.
#include "FakeSharedHits.hpp"

#include <libsoup/soup.h>

namespace tv::test {

// Runs an HTTP server on a free loopback port and keeps a copy of each request it handles,
// whatever the path or method. The constructor puts the chosen port into `base_`, the handler
// appends to `requests_`, and `posted` filters that list by path. Requests are handled on the main
// loop, so a test must let it turn before it looks for them.
FakeSharedHits::FakeSharedHits() {
  server_ = soup_server_new(nullptr, nullptr);
  soup_server_add_handler(server_, nullptr, &FakeSharedHits::handle, this, nullptr);
  GError* err = nullptr;
  if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &err)) {
    g_clear_error(&err);
    return;
  }
  GSList* uris = soup_server_get_uris(server_);
  if (uris) base_ = "http://127.0.0.1:" + std::to_string(g_uri_get_port(static_cast<GUri*>(uris->data)));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
}

FakeSharedHits::~FakeSharedHits() {
  soup_server_disconnect(server_);
  g_object_unref(server_);
}

std::vector<std::string> FakeSharedHits::posted(const std::string& path) const {
  std::vector<std::string> out;
  for (const auto& r : requests_)
    if (r.method == "POST" && r.path == path) out.push_back(r.body);
  return out;
}

void FakeSharedHits::handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer p) {
  auto* self = static_cast<FakeSharedHits*>(p);
  Request r;
  r.method = soup_server_message_get_method(msg);
  r.path = path;
  GBytes* bytes = soup_message_body_flatten(soup_server_message_get_request_body(msg));
  gsize n = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &n));
  // An empty body can arrive as a null pointer with length 0; the fallback then leaves an empty
  // string.
  r.body.assign(data ? data : "", n);
  g_bytes_unref(bytes);
  self->requests_.push_back(std::move(r));
  static constexpr char kNoHits[] = R"({"hits":[]})";
  soup_server_message_set_status(msg, 200, nullptr);
  // The size leaves out the literal's closing zero byte: the array holds 12 bytes and 11 are sent.
  soup_server_message_set_response(msg, "application/json", SOUP_MEMORY_STATIC, kNoHits, sizeof kNoHits - 1);
}

}  // namespace tv::test
