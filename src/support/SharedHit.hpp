// The JSON forms of the shared-hits service: one hit (`sharedHit`), a sold-out notice, and the reply
// to a fetch. Replies come from an anonymous service anyone can post to, so every member is checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/Date.hpp"
#include "models/Records.hpp"

namespace tv::sharedhit {

// A hit as the service takes it.
nlohmann::json toJson(const Match& m);
// {"key": fare key, "cabin": cabin}.
nlohmann::json soldOutNotice(std::string_view key, std::string_view cabin);

// A text that a hit keeps is at most this long; a real one is a few dozen bytes, and every kept
// text may end up in the store and in a notification.
inline constexpr std::size_t kMaxTextBytes = 1000;

// One element of a reply. None unless "key", "cabin" and "route" are texts, and none when a text
// the hit keeps is longer than kMaxTextBytes; every other member that is missing or of the wrong
// kind takes its default ("", 0, the time 0), and a booking link that does not lead to the
// airline's website becomes "".
std::optional<Match> fromJson(const nlohmann::json& h);

// At most this many hits are taken from one reply: anyone can post to the service, and every hit
// taken may become a store write and a notification.
inline constexpr std::size_t kMaxHitsPerReply = 1000;

struct ParsedReply {
  std::vector<Match> hits;    // in the reply's order, at most kMaxHitsPerReply
  std::size_t overLimit = 0;  // usable hits left out beyond the limit
  std::size_t tooLong = 0;    // hits dropped for a text over kMaxTextBytes
};

// The hits of a fetch reply body: none when it is no JSON, has no object root, or lacks a "hits"
// array of objects only. Invalid UTF-8 is replaced first; a value nested far deeper than a hit's
// members counts as missing, and so does a number too large for a double. A hit whose travel day
// is not a real calendar day "yyyy-MM-dd", or whose time found lies more than 5 minutes after
// `now`, is dropped. Time linear in the body.
ParsedReply parseReply(std::string_view body, Date now);

// The id of a fetched hit: a 64-bit hash of its fare-cabin key, the same for the same key.
std::int64_t idFor(std::string_view fareCabinKey);

}  // namespace tv::sharedhit
