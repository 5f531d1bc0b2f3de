// A stand-in for the shared-hits service: a libsoup server on 127.0.0.1 that records every request
// and answers with what the test set, or never answers at all.
#include "FakeCommunity.hpp"

#include <libsoup/soup.h>

#include "platform/NumText.hpp"

namespace tv::test {

// Runs a local HTTP server whose handler notes each request and then picks one kind of reply. A
// request is recorded first, then checked against the redirects, the silent mode and the delay, in
// that order, and whatever is left goes to respond(). The settings and both logs live in the
// object, which the server reaches through the pointer given at registration, so the object must
// stay at one address. Port 0 lets the system pick a free port, read back into base_; if listening
// fails, base_ stays empty.
FakeCommunity::FakeCommunity() {
  server_ = soup_server_new(nullptr, nullptr);
  soup_server_add_handler(server_, nullptr, &FakeCommunity::handle, this, nullptr);
  GError* err = nullptr;
  if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &err)) {
    g_clear_error(&err);
    return;
  }
  GSList* uris = soup_server_get_uris(server_);
  if (uris) {
    base_ = "http://127.0.0.1:" + num::toText(static_cast<std::int64_t>(g_uri_get_port(static_cast<GUri*>(uris->data))));
  }
  // The caller owns both the list and the URIs in it, so both are released here.
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
}

FakeCommunity::~FakeCommunity() {
  soup_server_disconnect(server_);
  g_object_unref(server_);
}

// Replies are built from these fields when they go out, so a request still waiting for its delay
// gets the newest answer too.
void FakeCommunity::answer(unsigned status, std::string body, bool chunked) {
  status_ = status;
  body_ = std::move(body);
  chunked_ = chunked;
}

void FakeCommunity::handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer p) {
  auto* self = static_cast<FakeCommunity*>(p);
  Received r;
  r.method = soup_server_message_get_method(msg);
  r.path = path;
  GUri* uri = soup_server_message_get_uri(msg);
  // The query as it came over the wire, before any decoding.
  gchar* raw = g_uri_to_string_partial(uri, G_URI_HIDE_NONE);
  std::string full = raw;
  g_free(raw);
  auto q = full.find('?');
  // For "/a?x=%20" this keeps "x=%20"; without a question mark the query stays empty.
  if (q != std::string::npos) r.query = full.substr(q + 1);
  SoupMessageHeadersIter it;
  soup_message_headers_iter_init(&it, soup_server_message_get_request_headers(msg));
  const char *name = nullptr, *value = nullptr;
  while (soup_message_headers_iter_next(&it, &name, &value)) {
    gchar* lower = g_ascii_strdown(name, -1);
    // A header sent twice keeps only its last value.
    r.headers[lower] = value;
    g_free(lower);
  }
  SoupMessageBody* body = soup_server_message_get_request_body(msg);
  GBytes* bytes = soup_message_body_flatten(body);
  gsize n = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &n));
  // GLib may return null for empty bytes, hence the empty string with length 0.
  r.body.assign(data ? data : "", n);
  g_bytes_unref(bytes);
  r.at = std::chrono::steady_clock::now();
  // Stored before the reply is chosen, so redirected and held requests are counted as well.
  self->received_.push_back(std::move(r));

  // Redirects come first and go out at once, even in silent mode or with a delay set. The path is
  // compared whole, without the query.
  if (auto to = self->redirects_.find(path); to != self->redirects_.end()) {
    soup_server_message_set_status(msg, to->second.first, nullptr);
    soup_message_headers_replace(soup_server_message_get_response_headers(msg), "Location", to->second.second.c_str());
    self->answered_.push_back(std::chrono::steady_clock::now());
    return;
  }
  if (self->silent_) {
    soup_server_message_pause(msg);
    self->held_.push_back(msg);
    return;
  }
  if (self->delay_.count() > 0) {
    soup_server_message_pause(msg);
    struct Later {
      FakeCommunity* self;
      SoupServerMessage* msg;
    };
    // The timer fires once, and its destroy function then frees the Later. The message stays
    // paused until respond() has filled it in.
    g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(self->delay_.count()),
                       [](gpointer d) -> gboolean {
                         auto* l = static_cast<Later*>(d);
                         l->self->respond(l->msg);
                         soup_server_message_unpause(l->msg);
                         return G_SOURCE_REMOVE;
                       },
                       new Later{self, msg}, [](gpointer d) { delete static_cast<Later*>(d); });
    return;
  }
  self->respond(msg);
}

void FakeCommunity::respond(SoupServerMessage* msg) {
  answered_.push_back(std::chrono::steady_clock::now());
  if (chunked_ || stall_) {
    soup_server_message_set_status(msg, status_, nullptr);
    SoupMessageHeaders* h = soup_server_message_get_response_headers(msg);
    soup_message_headers_set_encoding(h, SOUP_ENCODING_CHUNKED);
    soup_message_headers_replace(h, "content-type", "application/json");
    SoupMessageBody* out = soup_server_message_get_response_body(msg);
    const std::size_t piece = 256 * 1024;
    if (stall_) {
      // The first piece only, and the body is never completed: the reply stays open.
      soup_message_body_append(out, SOUP_MEMORY_COPY, body_.data(), std::min(piece, body_.size()));
      return;
    }
    // A 600 KiB body goes out as 256, 256 and 88 KiB; an empty one has no pieces and is just
    // completed.
    for (std::size_t i = 0; i < body_.size(); i += piece) {
      soup_message_body_append(out, SOUP_MEMORY_COPY, body_.data() + i, std::min(piece, body_.size() - i));
    }
    soup_message_body_complete(out);
    return;
  }
  soup_server_message_set_response(msg, "application/json", SOUP_MEMORY_COPY, body_.data(), body_.size());
  soup_server_message_set_status(msg, status_, nullptr);
}

}  // namespace tv::test
