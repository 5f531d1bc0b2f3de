// The shared-hits service of the application runs: a libsoup server on 127.0.0.1 that records every
// request (the reports the application posts, the fetches it makes) and answers fetches with an
// empty list, so the application's own hits are all there is.
#pragma once

#include <string>
#include <vector>

#include <glib.h>

typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;

namespace tv::test {

class FakeSharedHits {
public:
  struct Request {
    std::string method;
    std::string path;
    std::string body;
  };

  FakeSharedHits();
  ~FakeSharedHits();
  FakeSharedHits(const FakeSharedHits&) = delete;
  FakeSharedHits& operator=(const FakeSharedHits&) = delete;

  // "http://127.0.0.1:PORT"; empty when the server could not listen.
  const std::string& baseURL() const { return base_; }
  const std::vector<Request>& requests() const { return requests_; }
  // The bodies POSTed to `path` ("/v1/hits", "/v1/soldout"), oldest first.
  std::vector<std::string> posted(const std::string& path) const;

private:
  static void handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer self);

  SoupServer* server_ = nullptr;
  std::string base_;
  std::vector<Request> requests_;
};

}  // namespace tv::test
