// One HTTP request of the shared-hits client through libsoup, under a deadline on the whole request
// (libsoup's own time-out is per read) and with a cap on the reply body read.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/Task.hpp"

namespace tv::http {

struct Request {
  std::string method = "GET";
  std::string url;
  std::string body;         // sent when not empty
  std::string contentType;  // the "content-type" header when not empty
  std::chrono::milliseconds deadline{10000};
  bool readBody = true;  // false: the reply is not read (reports)
  std::size_t maxBody = 8 * 1024 * 1024;
};

struct Reply {
  unsigned status = 0;
  std::string body;  // empty when not read
};

// None when the request could not be made, failed, passed its deadline, or its body was larger than
// `maxBody`. The request carries no user agent, cookies or other header of its own. Redirects are
// followed (at most 5) only to the same scheme, host and port as `url`; a redirect elsewhere comes
// back as the reply, unfollowed.
Task<std::optional<Reply>> send(Request request);

}  // namespace tv::http
