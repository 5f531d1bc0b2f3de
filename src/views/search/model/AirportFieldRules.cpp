// The airport field's rules over the built-in table, with letter case from the root mapping.
#include "views/search/model/AirportFieldRules.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "models/TextFold.hpp"
#include "platform/TextSplit.hpp"
#include "store/TextList.hpp"

namespace tv::AirportFieldRules {

namespace {

// Every part between commas, empty ones included ("OSL," has two parts).
std::vector<std::string> allParts(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    // The search restarts just past the previous comma. When the text ends in a comma, start
    // equals the text's length, which substr accepts and answers with an empty part.
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      // The rest after the last comma is added even when empty, so the result has at least one
      // part. activeToken and pick call back() on it without a check.
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

// User-perceived characters, so "é" typed as e and a combining accent still counts as one.
std::size_t graphemeCount(std::string_view s) {
  if (s.empty()) return 0;
  UErrorCode err = U_ZERO_ERROR;
  // ICU calls do nothing once err holds a failure, so the two opens can run in a row and one test
  // covers both.
  UText* text = utext_openUTF8(nullptr, s.data(), static_cast<int64_t>(s.size()), &err);
  UBreakIterator* it = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &err);
  std::size_t n = 0;
  if (U_SUCCESS(err)) {
    ubrk_setUText(it, text, &err);
    if (U_SUCCESS(err))
      for (ubrk_first(it); ubrk_next(it) != UBRK_DONE;) ++n;
  }
  if (it) ubrk_close(it);
  if (text) utext_close(text);
  // If ICU fails, the byte count stands in, so a lone "é" then counts as two.
  return U_SUCCESS(err) ? n : s.size();
}

// Trims and upper-cases first, so " osl" finds OSL. An unknown code gives nullptr, which callers
// must test for.
const Airport* lookUp(std::string_view part) {
  const auto& table = Airports::byCode();
  const auto it = table.find(text::upperCased(trimHorizontal(part)));
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::string activeToken(std::string_view code, bool multi) {
  if (!multi) return trimHorizontal(code);
  return trimHorizontal(allParts(code).back());
}

std::vector<Airport> suggestions(std::string_view code, bool multi) {
  // With "OSL, ba" list mode looks up "ba" alone, while single mode takes the whole text as one
  // token.
  const std::string token = activeToken(code, multi);
  if (graphemeCount(token) < 2) return {};
  if (lookUp(token)) return {};
  return Airports::search(token, kSuggestionLimit);
}

bool showsDropdown(std::string_view code, bool multi, bool focused) {
  // Focus is tested first, so an unfocused field runs no search.
  return focused && !suggestions(code, multi).empty();
}

std::string cityNames(std::string_view code) {
  std::string out;
  for (const std::string& part : splitNonEmpty(code, ',')) {
    const Airport* a = lookUp(part);
    if (!a) continue;
    // The separator waits until a city has been written, so a skipped part leaves no stray dot at
    // the start or between names.
    if (!out.empty()) out += " · ";
    out += a->city;
  }
  return out;
}

std::string cityLine(std::string_view code) {
  std::string names = cityNames(code);
  return names.empty() ? std::string(" ") : names;
}

Pick pick(std::string_view code, bool multi, const Airport& picked) {
  if (!multi) return {picked.code, false};
  std::vector<std::string> parts = allParts(code);
  for (std::string& p : parts) p = trimHorizontal(p);
  // Only the last part is overwritten, whatever was typed there. Codes already in the list are not
  // compared with the picked one.
  parts.back() = picked.code;
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += ", ";
    out += parts[i];
  }
  return {out, true};
}

bool dividerAfter(const std::vector<Airport>& rows, std::size_t index) {
  // The size test comes first and also keeps back() from running on an empty list. Rows are told
  // apart by code, not by position, so the codes must be distinct.
  return index < rows.size() && rows[index].code != rows.back().code;
}

std::string_view placeholder(bool multi) { return multi ? "JFK, EWR, ORD — eller bynavn" : "OSL eller bynavn"; }

}  // namespace tv::AirportFieldRules
