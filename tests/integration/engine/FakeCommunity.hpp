// A stand-in for the shared-hits service: a SoupServer on 127.0.0.1 that answers the fetch with the
// hits a test chose and records every request it gets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <libsoup/soup.h>
#include <nlohmann/json.hpp>

#include "platform/NumText.hpp"

namespace tv::test {

// Listens on a free local port for as long as the object lives and passes each request, whatever
// its path, to one static handler. The handler appends the request to `requests` first, then
// answers: a GET of /v1/hits runs `onFetch` and gets `hits` wrapped in a JSON object, anything
// else gets an empty 200. libsoup calls the handler from the GLib main loop, so a test must let
// the loop run before it looks at `requests`.
class FakeCommunity {
public:
  struct Request {
    std::string method;
    std::string path;
    std::string query;
    std::string body;
  };

  FakeCommunity() {
    server_ = soup_server_new(nullptr, nullptr);
    // A null path makes this the default handler, so requests to unexpected paths are recorded
    // too.
    soup_server_add_handler(server_, nullptr, &FakeCommunity::handle, this, nullptr);
    GError* err = nullptr;
    // Port 0 lets the system pick a free one, so test processes running side by side don't
    // collide; the number chosen is read back from the server's URIs.
    soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &err);
    g_clear_error(&err);
    GSList* uris = soup_server_get_uris(server_);
    if (uris) port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  }
  ~FakeCommunity() {
    soup_server_disconnect(server_);
    g_object_unref(server_);
  }
  // The server holds `this` as the handler's data and the destructor drops one reference, so a
  // copy would share both wrongly.
  FakeCommunity(const FakeCommunity&) = delete;

  // The base address to store under "community_url".
  std::string base() const { return "http://127.0.0.1:" + num::toText(static_cast<std::int64_t>(port_)); }

  // The hits the fetch answers with (JSON objects of the service's form).
  nlohmann::json hits = nlohmann::json::array();
  // Runs when a fetch arrives, before it is answered.
  std::function<void()> onFetch;
  std::vector<Request> requests;

  // Matches the path exactly, since the query is kept in its own field; the copies come in order
  // of arrival.
  std::vector<Request> requestsTo(const std::string& method, const std::string& path) const {
    std::vector<Request> out;
    for (const auto& r : requests) {
      if (r.method == method && r.path == path) out.push_back(r);
    }
    return out;
  }

private:
  static void handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer self) {
    auto* me = static_cast<FakeCommunity*>(self);
    Request r;
    r.method = soup_server_message_get_method(msg);
    r.path = path;
    const char* q = g_uri_get_query(soup_server_message_get_uri(msg));
    r.query = q ? q : "";
    SoupMessageBody* body = soup_server_message_get_request_body(msg);
    if (body) {
      GBytes* bytes = soup_message_body_flatten(body);
      gsize n = 0;
      const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &n));
      r.body.assign(data ? data : "", n);
      g_bytes_unref(bytes);
    }
    me->requests.push_back(r);
    if (r.method == "GET" && r.path == "/v1/hits") {
      if (me->onFetch) me->onFetch();
      // Built after `onFetch`, so the callback can still change `hits` for the very request it
      // runs in.
      std::string text = nlohmann::json({{"hits", me->hits}}).dump();
      soup_server_message_set_status(msg, 200, nullptr);
      // libsoup must copy the bytes, because `text` is gone when this function returns.
      soup_server_message_set_response(msg, "application/json", SOUP_MEMORY_COPY, text.data(), text.size());
      return;
    }
    soup_server_message_set_status(msg, 200, nullptr);
  }

  SoupServer* server_ = nullptr;
  int port_ = 0;
};

// One shared hit in the service's form.
inline nlohmann::json sharedHit(const std::string& route, const std::string& travelDate, const std::string& cabin,
                                double foundAt, int seats = 2) {
  // Splits at the first dash: "OSL-BKK" gives o = "OSL" and d = "BKK".
  auto dash = route.find('-');
  std::string o = route.substr(0, dash), d = route.substr(dash + 1);
  return {{"key", travelDate + "-" + route + "-SK973"},
          {"cabin", cabin},
          {"route", route},
          {"fromCity", "From " + o},
          {"toCity", "To " + d},
          {"depart", "14.03 07:45"},
          {"arrive", "15.03 06:10"},
          {"stopsText", "direkte"},
          {"flight", "SK973"},
          {"durationMin", 700},
          {"seats", seats},
          {"points", 70000},
          {"travelDate", travelDate},
          {"bookingUrl", ""},
          {"foundAt", foundAt}};
}

}  // namespace tv::test
