// Writing answers into the libsoup server message.
#include "SiteExchange.hpp"

#include <algorithm>

namespace tv::test {

// Turns a route's decision into the libsoup response and notes the status in the request record;
// html, json, notFound and badRequest all end in reply.
void SiteExchange::reply(int status, std::string_view contentType, std::string_view body) {
  soup_server_message_set_status(msg_, static_cast<guint>(status), nullptr);
  std::string type(contentType);
  // SOUP_MEMORY_COPY makes libsoup take its own copy, so body may point into a temporary.
  soup_server_message_set_response(msg_, type.c_str(), SOUP_MEMORY_COPY, body.data(), body.size());
  rec_.status = status;
}

void SiteExchange::notFound() { html("<!DOCTYPE html><title>Fant ikke siden</title><h1>404</h1>", 404); }

void SiteExchange::badRequest(std::string_view why) {
  html("<!DOCTYPE html><title>Ugyldig forespørsel</title><h1>400</h1><p>" + std::string(why) + "</p>", 400);
}

void SiteExchange::redirect(const std::string& location, int status) {
  soup_server_message_set_redirect(msg_, static_cast<guint>(status), location.c_str());
  rec_.status = status;
}

// Appends rather than replaces, so several setCookie calls on one answer keep separate headers.
void SiteExchange::addHeader(const char* name, const std::string& value) {
  soup_message_headers_append(soup_server_message_get_response_headers(msg_), name, value.c_str());
}

void SiteExchange::holdFor(int ms) { heldMs_ = std::max(heldMs_, ms); }

}  // namespace tv::test
