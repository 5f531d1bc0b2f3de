// SiteExchange: one request being answered; the routes decide the answer, the server sends it.
#pragma once

#include <string>
#include <string_view>

#include <libsoup/soup.h>

#include "SiteRequest.hpp"

namespace tv::test {

class SiteExchange {
public:
  SiteExchange(SoupServerMessage* msg, SiteRequest& rec) : msg_(msg), rec_(rec) {}
  SiteExchange(const SiteExchange&) = delete;

  const SiteRequest& request() const { return rec_; }

  void reply(int status, std::string_view contentType, std::string_view body);
  void html(std::string_view body, int status = 200) { reply(status, "text/html; charset=utf-8", body); }
  void json(std::string_view body, int status = 200) { reply(status, "application/json", body); }
  void notFound();
  void badRequest(std::string_view why);
  void redirect(const std::string& location, int status = 302);
  void addHeader(const char* name, const std::string& value);
  // One Set-Cookie header, written out in full ("sid=…; Domain=…; HttpOnly").
  void setCookie(const std::string& cookie) { addHeader("Set-Cookie", cookie); }

  // The answer is held back this long (the longest of several calls wins).
  void holdFor(int ms);
  // The connection is closed without any answer.
  void drop() { dropped_ = true; }

  int heldMs() const { return heldMs_; }
  bool dropped() const { return dropped_; }

private:
  SoupServerMessage* msg_;
  SiteRequest& rec_;
  int heldMs_ = 0;
  bool dropped_ = false;
};

}  // namespace tv::test
