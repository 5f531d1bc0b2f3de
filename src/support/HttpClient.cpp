// One HTTP request of the shared-hits client through libsoup, under a deadline on the whole request
// (libsoup's own time-out is per read) and with a cap on the reply body read.
#include "support/HttpClient.hpp"

#include <algorithm>
#include <cstdint>

#include <libsoup/soup.h>

#include "platform/GObjectPtr.hpp"
#include "platform/GioAwait.hpp"

namespace tv::http {
namespace {

constexpr gsize kChunk = 64 * 1024;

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
      takeError(err);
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
  auto msg = buildMessage(request);
  if (!msg) co_return std::nullopt;
  Deadline deadline(request.deadline);
  SoupMessage* m = msg.get();
  const Deadline* dl = &deadline;
  auto res = co_await gioAsync([=](GCancellable* c, GAsyncReadyCallback cb, gpointer ud) {
    dl->follow(c);
    soup_session_send_async(session(), m, G_PRIORITY_DEFAULT, dl->cancellable(), cb, ud);
  });
  GError* err = nullptr;
  auto stream = GRef<GInputStream>::adopt(soup_session_send_finish(session(), res.get(), &err));
  if (!stream) {
    takeError(err);
    co_return std::nullopt;
  }
  Reply reply;
  reply.status = soup_message_get_status(m);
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

}  // namespace tv::http
