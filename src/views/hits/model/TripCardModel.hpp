// What a trip card shows of one hit: its header and badges, the sold-out text or the fare row, the
// found line coloured by age, the "✦ NY" corner badge and the border. `now` is given by the caller,
// so the card changes only when its view syncs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/Date.hpp"
#include "models/Records.hpp"
#include "views/hits/model/Tint.hpp"

namespace tv::TripCard {

inline constexpr std::string_view kNewBadge = "✦ NY";
inline constexpr std::string_view kSoldOutBadge = "UTSOLGT";
inline constexpr std::string_view kSharedBadge = "FELLESSKAP";
inline constexpr std::string_view kBookButton = "Book på SAS →";

// The age colour of the dot: success under an hour, warn under six hours, then secondary at 0.5.
Tint freshColor(const Match& m, Date now);
// Sold out: danger at 0.35; a new hit: success at 0.45; otherwise clear.
Tint borderColor(const Match& m, Date now);
// "Funnet akkurat nå", "Funnet for 5 min siden", "Funnet i dag 14:05", "Funnet 4. jan. 14:05";
// the time and day in the user's time locale.
std::string foundText(const Match& m, Date now);

struct FoundLine {
  Tint dot;
  std::string text;
  Tint textTint;  // the age colour under an hour, else secondary at 0.7
  bool semibold = false;  // under an hour

  bool operator==(const FoundLine&) const = default;
};
FoundLine foundLine(const Match& m, Date now);

struct Header {
  std::string text;  // "Oslo → New York"; a sold-out record's route label
  bool soldOut = false;  // the smaller, secondary style of a sold-out record
  std::optional<Badge> badge;         // "UTSOLGT", "FELLESSKAP", "UTREISE", "HJEMREISE" or none
  std::optional<std::string> flight;  // the flight numbers; none on a sold-out record

  bool operator==(const Header&) const = default;
};
// The direction badge comes from the hit's watcher among `searches`.
Header header(const Match& m, const std::vector<Search>& searches);

// "Business er ikke lenger tilgjengelig": the raw cabin text with each word capitalised.
std::string soldOutText(const Match& m);
// "Business · 2 seter · 45 000 poeng", "Økonomi · 1 sete": the cabin's label (the raw text when it is
// no known cabin), the seats, and the points grouped by the locale when there is at least one.
std::string fareText(const Match& m);
// The booking button shows for a booking link that is an absolute URI; opening it checks it further.
bool showsBookingButton(const Match& m);
// "✦ NY", filled, in success, while the hit is new.
std::optional<Badge> cornerBadge(const Match& m, Date now);

// Everything at once, for one sync of the card.
struct Content {
  Header header;
  std::optional<std::string> soldOutText;  // instead of the timeline and fare row
  std::optional<std::string> fareText;     // with the timeline, for an available hit
  bool bookingButton = false;
  FoundLine found;
  std::optional<Badge> corner;
  Tint border;

  bool operator==(const Content&) const = default;
};
Content content(const Match& m, const std::vector<Search>& searches, Date now);

// Each word (a run of letters and digits, apostrophes inside) with its first letter in upper case
// and the rest in lower case: "business,first" gives "Business,First". Exposed for the tests.
std::string capitalisedWords(std::string_view text);

}  // namespace tv::TripCard
