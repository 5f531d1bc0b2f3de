// Community: the client of the anonymous shared-hits service: fetches the hits others shared for
// the watched routes and reports this user's new and sold-out hits. It never fails towards its
// callers and never retries; with sharing off or no usable base address it does nothing. The
// service is a peer we do not control: replies are checked and bounded (SharedHit.hpp), and no
// redirect is followed away from the service's own origin (HttpClient.hpp).
#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "models/Records.hpp"
#include "platform/Task.hpp"

namespace tv {

struct Community {
  // The shared hits for the route keys ("OSL-BKK"), asking for the first 60 only; none on any
  // failure; at most sharedhit::kMaxHitsPerReply of them, the rest dropped with a log line.
  static Task<std::vector<Match>> fetchHits(std::vector<std::string> routes);
  // Shares the hits of the list that are not sold out, in one request.
  static Task<void> report(std::vector<Match> hits);
  // Reports each vanished cabin of one fare, one request after another.
  static Task<void> reportSoldOut(std::string key, std::set<std::string> cabins);

  // Test hook: the deadline of every request (10 seconds unless set).
  static void setDeadlineForTesting(std::chrono::milliseconds d);
  // Test hook: the "no address" log line is written again, as in a new process.
  static void forgetLogNotesForTesting();
};

}  // namespace tv
