// The trip card's derived values and texts.
#include "views/hits/model/TripCardModel.hpp"

#include <glib.h>

#include <cstdint>

#include "models/DateFmt.hpp"
#include "models/HitDirection.hpp"
#include "models/TimeFmt.hpp"
#include "platform/NumText.hpp"
#include "support/LocaleNumber.hpp"
#include "views/hits/model/NewHit.hpp"

namespace tv::TripCard {

namespace {

// Both limits are in seconds, the unit in which `Date` values are subtracted here.
constexpr Date kHour = 3600;
constexpr Date kSixHours = 21600;

// Seconds from now to the hit's finding: negative for the past.
Date age(const Match& m, Date now) { return m.foundAt - now; }

// The limit is strict: a hit exactly 3600 seconds old is no longer within the hour, while a
// finding time later than `now` is. `foundLine` pairs this with the first branch of `freshColor`,
// so the two must keep the same limit.
bool foundWithinTheHour(const Match& m, Date now) { return age(m, now) > -kHour; }

// Any direction other than the exact text "Utreise" becomes the homeward badge; a hit whose
// direction cannot be told gets none.
std::optional<Badge> directionBadge(const Match& m, const std::vector<Search>& searches) {
  auto d = hitDirection(m, searches);
  if (!d) return std::nullopt;
  if (*d == "Utreise") return Badge{"UTREISE", PaletteColor::accent, false};
  return Badge{"HJEMREISE", PaletteColor::warn, false};
}

bool inWord(gunichar c) { return g_unichar_isalnum(c); }
bool isApostrophe(gunichar c) { return c == '\'' || c == 0x2019; }

}  // namespace

// The youngest limit is tested first. A hit two hours old has t = -7200, which fails -3600 but
// passes -21600, so it is warn; at exactly six hours it falls through to the faded secondary.
Tint freshColor(const Match& m, Date now) {
  const Date t = age(m, now);
  if (t > -kHour) return {PaletteColor::success};
  if (t > -kSixHours) return {PaletteColor::warn};
  return {PaletteColor::secondary, 0.5};
}

// The border follows the twelve-hour rule of `isNewHit`, not the limits of `freshColor`: a hit
// eight hours old still has the success border while its dot is already secondary.
Tint borderColor(const Match& m, Date now) {
  if (m.soldOut) return {PaletteColor::danger, 0.35};
  if (isNewHit(m, now)) return {PaletteColor::success, 0.45};
  return {PaletteColor::clear};
}

std::string foundText(const Match& m, Date now) {
  const Date t = age(m, now);
  if (t > -60) return "Funnet akkurat nå";
  // Minutes are cut, not rounded: 60 seconds gives 1 and 3599 gives 59. This comes before the day
  // comparison, so a hit found at 23:50 reads "for 20 min siden" at 00:10, with no date.
  if (t > -kHour) return "Funnet for " + num::toText(static_cast<std::int64_t>(-t / 60)) + " min siden";
  const std::string time = TimeFmt::shortTime(m.foundAt);
  if (DateFmt::iso.format(m.foundAt) == DateFmt::iso.format(now)) return "Funnet i dag " + time;
  return "Funnet " + TimeFmt::dayMonth(m.foundAt) + " " + time;
}

FoundLine foundLine(const Match& m, Date now) {
  // This local hides the helper `age` for the rest of the function. When the hit is fresh the text
  // reuses the dot's tint, so the two cannot differ.
  const Tint age = freshColor(m, now);
  const bool fresh = foundWithinTheHour(m, now);
  return {age, foundText(m, now), fresh ? age : Tint{PaletteColor::secondary, 0.7}, fresh};
}

Header header(const Match& m, const std::vector<Search>& searches) {
  // A sold-out record leaves here, so it shows neither a direction nor flight numbers, even when
  // it is also a shared hit.
  if (m.soldOut) return {m.route, true, Badge{std::string(kSoldOutBadge), PaletteColor::danger, false}, std::nullopt};
  Header h{m.fromCity + " → " + m.toCity, false, std::nullopt, m.flight};
  // Shared hits take their own badge and skip the watcher lookup, so they never carry a direction.
  if (m.isCommunity)
    h.badge = Badge{std::string(kSharedBadge), PaletteColor::secondary, false};
  else
    h.badge = directionBadge(m, searches);
  return h;
}

std::string soldOutText(const Match& m) { return capitalisedWords(m.cabin) + " er ikke lenger tilgjengelig"; }

std::string fareText(const Match& m) {
  std::string text = Cabin::display(m.cabin) + " · " + num::toText(m.seats) + (m.seats == 1 ? " sete" : " seter");
  if (m.points >= 1) text += " · " + groupedInteger(m.points) + " poeng";
  return text;
}

bool showsBookingButton(const Match& m) {
  // The null argument drops GLib's reason for a refusal: a link that does not parse just hides the
  // button.
  return !m.bookingURL.empty() && g_uri_is_valid(m.bookingURL.c_str(), G_URI_FLAGS_NONE, nullptr);
}

std::optional<Badge> cornerBadge(const Match& m, Date now) {
  if (!isNewHit(m, now)) return std::nullopt;
  return Badge{std::string(kNewBadge), PaletteColor::success, true};
}

// Exactly one of `soldOutText` and `fareText` is set, and `bookingButton` keeps its false default
// for a sold-out hit. The same `now` goes to the found line, corner and border, so they cannot
// disagree about the hit's age.
Content content(const Match& m, const std::vector<Search>& searches, Date now) {
  Content c;
  c.header = header(m, searches);
  if (m.soldOut) {
    c.soldOutText = soldOutText(m);
  } else {
    c.fareText = fareText(m);
    c.bookingButton = showsBookingButton(m);
  }
  c.found = foundLine(m, now);
  c.corner = cornerBadge(m, now);
  c.border = borderColor(m, now);
  return c;
}

std::string capitalisedWords(std::string_view text) {
  if (text.empty()) return {};
  // Broken bytes are replaced first, because stepping with `g_utf8_next_char` relies on valid
  // UTF-8. The result is a new, terminated string that must be freed with `g_free`; the view
  // itself need not be terminated.
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out;
  gunichar before = 0, beforeThat = 0;
  for (const gchar* p = valid; *p; p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    // "don't" stays one word: an apostrophe between letters does not start a new one.
    bool continues = inWord(before) || (isApostrophe(before) && inWord(beforeThat));
    if (g_unichar_isalpha(c)) c = continues ? g_unichar_tolower(c) : g_unichar_totitle(c);
    // GLib writes at most six bytes and no terminator, so the returned length decides how much is
    // appended.
    char buf[6];
    out.append(buf, static_cast<std::size_t>(g_unichar_to_utf8(c, buf)));
    beforeThat = before;
    // The source character is remembered, not the converted one in `c`, so word boundaries depend
    // on the input alone.
    before = g_utf8_get_char(p);
  }
  g_free(valid);
  return out;
}

}  // namespace tv::TripCard
