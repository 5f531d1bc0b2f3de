// SiteClient: a libsoup client that reaches the fake website through it as its proxy, with a cookie
// jar, so Domain= cookies and the sign-in redirects behave as in a browser (without scripts).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <libsoup/soup.h>

#include "FakeSite.hpp"
#include "platform/GObjectPtr.hpp"

namespace tv::test {

struct SiteReply {
  int status = 0;          // 0: no answer (the connection failed or was dropped)
  std::string body;
  std::string location;    // the Location header of a redirect
  std::string finalUrl;    // after the redirects that were followed
  std::vector<std::string> setCookies;
};

struct JarCookie {
  std::string name, value, domain, path;
  bool httpOnly = false, secure = false, session = false;
};

struct PendingReply {
  bool done = false;
  SiteReply reply;
};

class SiteClient {
public:
  explicit SiteClient(const FakeSite& site);
  SiteClient(const SiteClient&) = delete;

  // One request; redirects are followed only when `follow` is set. Runs the loop until answered.
  SiteReply get(const std::string& url, bool follow = false);
  SiteReply post(const std::string& url, const std::map<std::string, std::string>& fields, bool follow = false);
  // Starts a GET (no redirects followed) and returns at once; `done` is set when it is answered.
  std::shared_ptr<PendingReply> getLater(const std::string& url);
  std::vector<JarCookie> cookies() const;
  const JarCookie* cookie(const std::string& name) const;

private:
  SiteReply send(SoupMessage* msg, bool follow);
  GRef<SoupSession> session_;
  GRef<SoupCookieJar> jar_;
  mutable std::vector<JarCookie> cache_;
};

// The value of `name="…"` in an HTML text, or of the query item `name` in an address.
std::string queryItem(const std::string& url, const std::string& name);
// The state token in a sign-in page's form action.
std::string formState(const std::string& html);

}  // namespace tv::test
