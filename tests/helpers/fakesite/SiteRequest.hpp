// SiteRequest: one request the fake website received, as the tests read it back from its log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv::test {

struct SiteRequest {
  int id = 0;             // ascending per site, never reused (also across clearRequests())
  std::string method;     // "GET", "POST", …
  std::string host;       // lower case, as the proxy-form request line named it
  std::string path;       // percent-encoded, as sent
  std::string query;      // without '?', percent-encoded, as sent; empty when none
  std::string url;        // the absolute address
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;       // the request body (form posts); empty for GET
  int status = 0;         // the status answered; 0 when the connection was dropped
  bool dropped = false;   // closed without an answer
  int delayMs = 0;        // the answer was held back this long

  // First header of that name (case-insensitive), empty when absent.
  std::string header(std::string_view name) const;
  // A query item, percent-decoded; nothing when absent.
  std::optional<std::string> param(std::string_view name) const;
  // A field of an application/x-www-form-urlencoded body; nothing when absent.
  std::optional<std::string> field(std::string_view name) const;
  // A cookie the request carried; nothing when absent.
  std::optional<std::string> cookie(std::string_view name) const;
};

// Items of an urlencoded text ("a=1&b=%20"), decoded, in order; malformed escapes stay as sent.
std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view text);
// Name/value pairs of a Cookie request header.
std::vector<std::pair<std::string, std::string>> parseCookieHeader(std::string_view header);

}  // namespace tv::test
