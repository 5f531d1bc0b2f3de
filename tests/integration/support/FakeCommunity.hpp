// A stand-in for the shared-hits service: a libsoup server on 127.0.0.1 that records every request
// and answers with what the test set, or never answers at all.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <glib.h>

typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;

namespace tv::test {

class FakeCommunity {
public:
  struct Received {
    std::string method;
    std::string path;
    std::string query;  // as sent, still percent-encoded
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::chrono::steady_clock::time_point at;
  };

  FakeCommunity();
  ~FakeCommunity();
  FakeCommunity(const FakeCommunity&) = delete;

  // "http://127.0.0.1:PORT"
  std::string baseURL() const { return base_; }

  // The answer to every request from now on.
  void answer(unsigned status, std::string body, bool chunked = false);
  // Requests to `path` are answered with a redirect (`status`, "Location: `location`") instead.
  void redirect(const std::string& path, unsigned status, std::string location) {
    redirects_[path] = {status, std::move(location)};
  }
  // Requests are held without an answer until the server ends.
  void neverAnswer() { silent_ = true; }
  // Each answer goes out only after `d`.
  void answerAfter(std::chrono::milliseconds d) { delay_ = d; }
  // Every answer from now on sends its status, headers and the start of the body set by answer(),
  // then holds the rest back until the server ends.
  void stallBody() { stall_ = true; }

  const std::vector<Received>& received() const { return received_; }
  // When each request was answered, in the order of `received()`.
  const std::vector<std::chrono::steady_clock::time_point>& answeredAt() const { return answered_; }

private:
  static void handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer self);
  void respond(SoupServerMessage* msg);

  SoupServer* server_ = nullptr;
  std::string base_;
  unsigned status_ = 200;
  std::string body_ = R"({"hits":[]})";
  bool chunked_ = false;
  bool silent_ = false;
  bool stall_ = false;
  std::chrono::milliseconds delay_{0};
  std::vector<Received> received_;
  std::vector<std::chrono::steady_clock::time_point> answered_;
  std::vector<SoupServerMessage*> held_;
  std::map<std::string, std::pair<unsigned, std::string>> redirects_;
};

}  // namespace tv::test
