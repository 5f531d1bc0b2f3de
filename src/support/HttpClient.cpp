// One HTTP request of the shared-hits client through libsoup, under a deadline on the whole request
// (libsoup's own time-out is per read) and with a cap on the reply body read.
#include "support/HttpClient.hpp"

#include <algorithm>
#include <cstdint>

#include <libsoup/soup.h>

#include "models/TLLog.hpp"
#include "platform/GObjectPtr.hpp"
#include "platform/GioAwait.hpp"
#include "platform/NumText.hpp"

namespace tv::http {
namespace {

constexpr gsize kChunk = 64 * 1024;
constexpr int kMaxRedirects = 5;

// One log line of GIO's or libsoup's cause, and the error freed. Their messages name the host at
// most; a request carries no account or cookie.
void noteError(const char* what, GError*& err) {
  if (err) TLLog::note(std::string("delte treff: ") + what + " feilet — " + takeError(err));
}

// No cookie jar, cache or user agent: the service learns nothing about the user or installation.
SoupSession* session() {
  static SoupSession* s = [] {
    SoupSession* made = soup_session_new();
    soup_session_set_user_agent(made, nullptr);
    return made;
  }();
  return s;
}

// Cancels everything of one request when its time is up; the task's own cancellation also reaches it.
class Deadline {
public:
  explicit Deadline(std::chrono::milliseconds d) : cancellable_(GRef<GCancellable>::adopt(g_cancellable_new())) {
    auto ms = d.count() < 0 ? 0 : d.count();
    timer_ = g_timeout_source_new(static_cast<guint>(std::min<std::int64_t>(ms, G_MAXUINT)));
    g_source_set_callback(timer_, &Deadline::expire, g_object_ref(cancellable_.get()), g_object_unref);
    g_source_attach(timer_, nullptr);
  }
  Deadline(const Deadline&) = delete;
  ~Deadline() {
    g_source_destroy(timer_);  // harmless when it already fired
    g_source_unref(timer_);
  }
  GCancellable* cancellable() const { return cancellable_.get(); }

  // Makes `taskCancellable` (the awaiting task's) cancel this request too.
  void follow(GCancellable* taskCancellable) const { chain(taskCancellable, cancellable_.get()); }

  // Cancelling `from` cancels `to`.
  static void chain(GCancellable* from, GCancellable* to) {
    g_cancellable_connect(from, G_CALLBACK(+[](GCancellable*, gpointer c) {
                            g_cancellable_cancel(static_cast<GCancellable*>(c));
                          }),
                          g_object_ref(to), g_object_unref);
  }

private:
  static gboolean expire(gpointer c) {
    g_cancellable_cancel(static_cast<GCancellable*>(c));
    return G_SOURCE_REMOVE;
  }
  GRef<GCancellable> cancellable_;
  GSource* timer_ = nullptr;
};

GRef<SoupMessage> buildMessage(const Request& r) {
  auto msg = GRef<SoupMessage>::adopt(soup_message_new(r.method.c_str(), r.url.c_str()));
  if (!msg) return msg;
  // Redirects are ours to judge (sameOrigin below): libsoup would follow one to any host.
  soup_message_add_flags(msg.get(), SOUP_MESSAGE_NO_REDIRECT);
  if (!r.body.empty()) {
    GBytes* bytes = g_bytes_new(r.body.data(), r.body.size());
    soup_message_set_request_body_from_bytes(msg.get(), r.contentType.empty() ? nullptr : r.contentType.c_str(),
                                             bytes);
    g_bytes_unref(bytes);
  } else if (!r.contentType.empty()) {
    soup_message_headers_replace(soup_message_get_request_headers(msg.get()), "content-type", r.contentType.c_str());
  }
  return msg;
}

// Scheme, host and port of an http(s) address, lower case with the scheme's port filled in; empty
// when it is no such address.
std::string originOf(const std::string& url) {
  GUri* u = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!u) return {};
  std::string out;
  const char* scheme = g_uri_get_scheme(u);
  const char* host = g_uri_get_host(u);
  if (scheme && host && *host) {
    gchar* s = g_ascii_strdown(scheme, -1);
    gchar* h = g_ascii_strdown(host, -1);
    int port = g_uri_get_port(u);
    if (port < 0) port = g_str_equal(s, "https") ? 443 : g_str_equal(s, "http") ? 80 : -1;
    if (port > 0) out = std::string(s) + "://" + h + ":" + num::toText(static_cast<std::int64_t>(port));
    g_free(s);
    g_free(h);
  }
  g_uri_unref(u);
  return out;
}

// The address a redirect reply sends the request on to, resolved against `from`; none without one.
std::optional<std::string> redirectTarget(SoupMessage* m, const std::string& from) {
  const char* location = soup_message_headers_get_one(soup_message_get_response_headers(m), "Location");
  if (!location) return std::nullopt;
  GError* err = nullptr;
  gchar* resolved = g_uri_resolve_relative(from.c_str(), location, G_URI_FLAGS_NONE, &err);
  noteError("videresending", err);
  if (!resolved) return std::nullopt;
  std::string out = resolved;
  g_free(resolved);
  return out;
}

bool isRedirect(unsigned status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Reads the whole stream, or none when it fails or grows past `cap`.
Task<std::optional<std::string>> readAll(GRef<GInputStream> stream, GRef<GCancellable> cancel, std::size_t cap) {
  std::string body;
  GInputStream* in = stream.get();
  GCancellable* deadline = cancel.get();
  while (true) {
    auto res = co_await gioAsync([=](GCancellable* c, GAsyncReadyCallback cb, gpointer ud) {
      Deadline::chain(c, deadline);
      g_input_stream_read_bytes_async(in, kChunk, G_PRIORITY_DEFAULT, deadline, cb, ud);
    });
    GError* err = nullptr;
    GBytes* chunk = g_input_stream_read_bytes_finish(in, res.get(), &err);
    if (!chunk) {
      noteError("lesing av svaret", err);
      co_return std::nullopt;
    }
    gsize n = 0;
    const char* data = static_cast<const char*>(g_bytes_get_data(chunk, &n));
    bool tooLarge = body.size() + n > cap;
    if (!tooLarge) body.append(data ? data : "", n);
    g_bytes_unref(chunk);
    if (tooLarge) co_return std::nullopt;
    if (n == 0) co_return body;
  }
}

}  // namespace

Task<std::optional<Reply>> send(Request request) {
  // One deadline for the request and every redirect it follows.
  Deadline deadline(request.deadline);
  const Deadline* dl = &deadline;
  const std::string origin = originOf(request.url);
  for (int hop = 0;; ++hop) {
    auto msg = buildMessage(request);
    if (!msg) co_return std::nullopt;
    SoupMessage* m = msg.get();
    auto res = co_await gioAsync([=](GCancellable* c, GAsyncReadyCallback cb, gpointer ud) {
      dl->follow(c);
      soup_session_send_async(session(), m, G_PRIORITY_DEFAULT, dl->cancellable(), cb, ud);
    });
    GError* err = nullptr;
    auto stream = GRef<GInputStream>::adopt(soup_session_send_finish(session(), res.get(), &err));
    if (!stream) {
      noteError("forespoersel", err);
      co_return std::nullopt;
    }
    Reply reply;
    reply.status = soup_message_get_status(m);
    // A redirect is followed only within the service's own scheme, host and port; one that leads
    // elsewhere is the reply itself (no 200, so no hits).
    if (isRedirect(reply.status) && hop < kMaxRedirects) {
      auto next = redirectTarget(m, request.url);
      if (next && !origin.empty() && originOf(*next) == origin) {
        if (reply.status != 307 && reply.status != 308 && request.method != "GET") {
          request.method = "GET";  // as browsers do: the body is not sent again
          request.body.clear();
          request.contentType.clear();
        }
        request.url = std::move(*next);
        continue;
      }
    }
    if (!request.readBody) {
      // Closing unread makes libsoup drop the connection: the reports' replies are never looked at.
      co_return reply;
    }
    goffset announced = soup_message_headers_get_content_length(soup_message_get_response_headers(m));
    if (announced > static_cast<goffset>(request.maxBody)) co_return std::nullopt;
    auto body = co_await readAll(stream, GRef<GCancellable>::share(deadline.cancellable()), request.maxBody);
    if (!body) co_return std::nullopt;
    reply.body = std::move(*body);
    co_return reply;
  }
}

}  // namespace tv::http
